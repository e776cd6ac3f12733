/*
 * Health annex XII is a RevenueLinesAnnex over the line definitions of CVS1. Its built-in layout
 * is the shared revenue-lines layout filled with this annex's template name, label and two title
 * lines, and it prints a blank page when there is no data.
 */
#include "Saude12_2005.h"

namespace tcecv::annexes {

using namespace tcecv::frame;

Saude12_2005::Saude12_2005(const AnnexContext &context)
    : RevenueLinesAnnex(context, QStringLiteral("TCE-CV - SAÚDE - ANEXO XII"), QStringLiteral("CVS1"), layout())
{
}

tcecv::report::ReportLayout Saude12_2005::layout()
{
    return RevenueLinesAnnex::layout(
        {.templateName = QStringLiteral("TCE_CV_S12"),
         .annexLabel = QStringLiteral("ANEXO XII"),
         .title = QStringLiteral("DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS"),
         .subtitle = QStringLiteral("PARA CÁLCULO DAS APLICAÇÕES EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE "
                                    "(Art. 18 e 22, inciso I da IN. 017/TCEC - 05)"),
         .noData = tcecv::report::NoDataBehaviour::BlankPage});
}

} // namespace tcecv::annexes
