/*
 * Emenda 29 annex 2: the payments list over items whose CFPRO starts with 10, titled for health,
 * printing its message and bands when empty.
 */
#include "Anexo02SD.h"

namespace tcecv::annexes {

Anexo02SD::Anexo02SD(const tcecv::frame::AnnexContext &context)
    : Emenda29Payments(context, QStringLiteral("TCE-CV Anexo 2 - EMENDA 29"), QStringLiteral("DESDIS.CFPRO LIKE '10%'"), layout())
{
}

tcecv::report::ReportLayout Anexo02SD::layout()
{
    return Emenda29Payments::layout(QStringLiteral("ESPECIFICAÇÃO DAS DESPESAS PAGAS - SAÚDE"), tcecv::report::NoDataBehaviour::MessageAndBands);
}

} // namespace tcecv::annexes
