/*
 * Emenda 29 annex 3: the payments list over items whose BALCO starts with 3211, titled for restos
 * a pagar, printing a blank page when empty.
 */
#include "Anexo03SD.h"

namespace tcecv::annexes {

Anexo03SD::Anexo03SD(const tcecv::frame::AnnexContext &context)
    : Emenda29Payments(context, QStringLiteral("TCE-CV Anexo 3 - EMENDA 29"), QStringLiteral("DESDIS.BALCO LIKE '3211%'"), layout())
{
}

tcecv::report::ReportLayout Anexo03SD::layout()
{
    return Emenda29Payments::layout(QStringLiteral("ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS  - SAÚDE"), tcecv::report::NoDataBehaviour::BlankPage);
}

} // namespace tcecv::annexes
