/*
 * Gives the EnsinoPagamentos frame the fixed description of annex IX from 2006, as a static Shape
 * holding the headings and the payment condition. The constructor passes the frame that Shape.
 */
#include "Ensino9_2006.h"

namespace tcecv::annexes {

const EnsinoPagamentos::Shape &Ensino9_2006::shape()
{
    // Same form as annex VIII from 2006, but with type FO, and the non-extra branch places no
    // limit on the element code.
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO IX"),
        .templateName = QStringLiteral("TCE_CV_E9_2006"),
        .annexLabel = QStringLiteral("ANEXO IX"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM RECURSOS DO FUNDEF"),
        .subtitle = QStringLiteral("NO ENSINO FUNDAMENTAL (40% DO FUNDEF) - (Art. 12, inciso I da IN. 017/TCEC - 05)"),
        .condition = QStringLiteral(
                                   "WHERE ((DESDIS.EXTRA='N'  AND DESDIS.TIPO = 'FO')\n"
                                   "   OR  (DESDIS.BALCO LIKE '3236%' AND DESDIS.TIPO = 'FO'))\n"
                                   "  AND DESPES.TPEM <> 'RD'"),
    };
    return s;
}

Ensino9_2006::Ensino9_2006(const tcecv::frame::AnnexContext &context) : EnsinoPagamentos(context, shape()) {}

} // namespace tcecv::annexes
