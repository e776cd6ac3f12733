/*
 * Gives the EnsinoPagamentos frame the fixed description of annex VIII from 2006: its template,
 * headings and the WHERE condition that picks the payments. The constructor passes the frame the
 * same static Shape.
 */
#include "Ensino8_2006.h"

namespace tcecv::annexes {

const EnsinoPagamentos::Shape &Ensino8_2006::shape()
{
    // Selects rows of type FM that are either non-extra with an element starting 3.1.9, or have a
    // BALCO starting 3236 whatever their extra flag. Rows whose TPEM is 'RD' are dropped in both
    // cases.
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO VIII"),
        .templateName = QStringLiteral("TCE_CV_E8_2006"),
        .annexLabel = QStringLiteral("ANEXO VIII"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS REALIZADAS COM RECURSOS DO FUNDEF NA"),
        .subtitle = QStringLiteral("REMUNERAÇÃO DO MAGISTÉRIO (60% DO FUNDEF) - (Art. 12, inciso I da IN. 017/TCEC - 05)"),
        .condition = QStringLiteral(
                                   "WHERE ((DESDIS.EXTRA='N'  AND DESDIS.TIPO = 'FM' AND DESDIS.CATEC LIKE '3.1.9%')\n"
                                   "   OR  (DESDIS.BALCO LIKE '3236%' AND DESDIS.TIPO = 'FM'))\n"
                                   "  AND DESPES.TPEM <> 'RD'"),
    };
    return s;
}

Ensino8_2006::Ensino8_2006(const tcecv::frame::AnnexContext &context) : EnsinoPagamentos(context, shape()) {}

} // namespace tcecv::annexes
