/*
 * Annex III A is an EnsinoPagamentos shape. Its WHERE clause selects items of type 'EF' or
 * subfunction '362' and drops accounts of type 'CE' and commitments of TPEM 'RD'.
 */
#include "Ensino3A_2006.h"

namespace tcecv::annexes {

const EnsinoPagamentos::Shape &Ensino3A_2006::shape()
{
    // The parentheses around each OR matter. Without them AND binds tighter, and the 'CE' and 'RD'
    // exclusions would apply to only one branch of the OR.
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO III A"),
        .templateName = QStringLiteral("TCE_CV_E3A"),
        .annexLabel = QStringLiteral("ANEXO III A"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENVOLVIMENTO"),
        .subtitle = QStringLiteral("DO ENSINO FUNDAMENTAL - EXCLUÍDO O FUNDEF (Art. 11, inciso I da IN. 017/TCEC - 05)"),
        .condition = QStringLiteral(
                                   "WHERE (DESDIS.EXTRA='N' OR DESDIS.BALCO LIKE '3236%')\n"
                                   "AND (DESDIS.TIPO = 'EF' OR DESDIS.SUBFUNCAO = '362')\n"
                                   "AND DESCON.TIPO <> 'CE' AND DESPES.TPEM <> 'RD'"),
    };
    return s;
}

Ensino3A_2006::Ensino3A_2006(const tcecv::frame::AnnexContext &context) : EnsinoPagamentos(context, shape()) {}

} // namespace tcecv::annexes
