#include "Ensino1.h"

namespace tcecv::annexes {

using namespace tcecv::frame;

Ensino1::Ensino1(const AnnexContext &context)
    : RevenueLinesAnnex(context, QStringLiteral("TCE-CV - ENSINO - ANEXO I"), QStringLiteral("CVE1"), layout(),
                        BlankCondition::Spliced)
{
}

tcecv::report::ReportLayout Ensino1::layout()
{
    // Without line definitions the page still carries the header, zero totals and signatures,
    // so a month without revenue lines reads as such rather than as a missing page.
    return RevenueLinesAnnex::layout(
        {.templateName = QStringLiteral("TCE_CV_E1"),
         .annexLabel = QStringLiteral("ANEXO I"),
         .title = QStringLiteral("DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERENCIAS"),
         .subtitle = QStringLiteral("PARA CALCULO DOS 25% DA EDUCAÇÃO (Art. 3o. e 11, inciso I da IN. 017/TCEC - 05)"),
         .noData = tcecv::report::NoDataBehaviour::BandsOnly,
         .pageNumber = false});
}

} // namespace tcecv::annexes
