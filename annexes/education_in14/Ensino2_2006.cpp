/*
 * Annex II from 2006 is an EnsinoPagamentos shape in which only the WHERE clause varies.
 */
#include "Ensino2_2006.h"

namespace tcecv::annexes {

const EnsinoPagamentos::Shape &Ensino2_2006::shape()
{
    // A row passes when DESDIS.EXTRA is 'N' or its BALCO begins with 3236, the item type is 'EI',
    // the account type is not 'CE', and DESPES.TPEM is not 'RD'.
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO II"),
        .templateName = QStringLiteral("TCE_CV_E2_2006"),
        .annexLabel = QStringLiteral("ANEXO II"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS PAGAS COM ENSINO INFANTIL (Art. 11, inciso I da IN. 017/TCEC-05)"),
        .condition = QStringLiteral(
                                   "WHERE (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.TIPO = 'EI' AND DESCON.TIPO <> 'CE' AND DESPES.TPEM <> 'RD'"),
    };
    return s;
}

Ensino2_2006::Ensino2_2006(const tcecv::frame::AnnexContext &context) : EnsinoPagamentos(context, shape()) {}

} // namespace tcecv::annexes
