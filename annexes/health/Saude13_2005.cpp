/*
 * Health annex XIII runs the procedure CVS over the period parameters INICIO and FIM and prints
 * its rows landscape in a ten-column grid: four text columns, then committed, liquidated and paid
 * amounts for the month and the year. A before-print hook on ppDetailBand2 shows the shading band
 * `grifa` only on group rows, the rows whose CONTA is null. compute resets the running total
 * TOTALPAGOMES before the base class runs. The totals line then takes the month-paid total from
 * that field instead of summing the PAGOMES column, whose payment rows repeat their group's
 * amounts.
 */
#include "Saude13_2005.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetState;
using tcecv::dataset::FieldDef;

Saude13_2005::Saude13_2005(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV SAÚDE - ANEXO XIII"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
    relatorio.hooks().onBeforePrint(QStringLiteral("ppDetailBand2"),
                                    [this](rp::HookContext &ctx) { ppDetailBand2BeforePrint(ctx); });
}

void Saude13_2005::compute()
{
    // Resetting before the base compute reads the rows keeps a second run from starting at the
    // previous run's sum.
    m_totalPagoMes.reset();
    Annex::compute();
}

void Saude13_2005::ppDetailBand2BeforePrint(rp::HookContext &context)
{
    // The value is read from the main pipeline for the row about to print, so each row decides its
    // own shading.
    context.setVisible(QStringLiteral("grifa"), context.value(kMainPipeline, QStringLiteral("CONTA")).isNull());
}

rp::ReportLayout Saude13_2005::layout()
{
    rp::ReportLayout l = annexLayout(QStringLiteral("TCE_CV_S13"), rp::Orientation::Landscape,
                                     rp::NoDataBehaviour::MessageAndBands);
    const double w = bodyWidth(l);
    // Classification, element, account, date, then three pairs of amounts (committed,
    // liquidated, paid; month and accumulated).
    const ColumnTable grid(w, {textColumn(QStringLiteral("CFPRO"), 40), textColumn(QStringLiteral("CATEC"), 24),
                               textColumn(QStringLiteral("CONTA"), 26),
                               textColumn(QStringLiteral("DTPAG"), 24, {}, rp::HAlign::Center),
                               amountColumn(QStringLiteral("EMPMES")), amountColumn(QStringLiteral("EMPANO")),
                               amountColumn(QStringLiteral("LIQMES")), amountColumn(QStringLiteral("LIQANO")),
                               amountColumn(QStringLiteral("PAGOMES")), amountColumn(QStringLiteral("PAGOANO"))});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(
        header, w,
        {.annexLabel = QStringLiteral("ANEXO XIII"),
         .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE "),
         .subtitle = QStringLiteral("- EXCLUIDO CONVENIOS, PAB, MAC/AIH, SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                    "(Art. 22, inciso I da IN. 017/TCEC - 05)"),
         .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")});
    // Each of these headings spans one column (from, to exclusive) and both heading rows (row 0,
    // span 2); appendStageHeadings adds the stage headings from column 4 on.
    QList<HeadingCell> headings{{QStringLiteral("ppLabelFuncional"), QStringLiteral("Funcional Programatica"), 0, 1, 0, 2},
                                {QStringLiteral("ppLabelElemento"), QStringLiteral("Elemento\nde Despesa"), 1, 2, 0, 2},
                                {QStringLiteral("ppLabelConta"), QStringLiteral("Conta Corrente"), 2, 3, 0, 2},
                                {QStringLiteral("ppLabelData"), QStringLiteral("Data Pagamento"), 3, 4, 0, 2}};
    appendStageHeadings(headings, 4);
    // Two heading rows of 4.5 each, starting under the common header's bottom `top`.
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {});
    l.pageHeader = header;

    l.detail = shadedDetail(grid, w);

    // The month's paid total is the running total of the last row: the group rows' payments only.
    TotalsLine totals{.captionName = QStringLiteral("ppLabelTotais"), .caption = QStringLiteral("TOTAIS"), .captionTo = 4};
    // cells[0..5] hold columns 4..9, named TotalEMPMES through TotalPAGOANO.
    for (int i = 4; i < 10; ++i)
        totals.cells.push_back({i, QStringLiteral("Total") + grid.column(i).name});
    // cells[4] is column 8, PAGOMES (i = 8 gives index 8 - 4); its sum is replaced by the field
    // TOTALPAGOMES, which counts only the group rows.
    totals.cells[4] = {8, QStringLiteral("TotalPAGOMES"), QStringLiteral("TOTALPAGOMES"), TotalCell::Kind::Field};
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // addTotals returns the y under the totals line, and the closing block starts from that y.
    addClosingBlock(summary, grid.addTotals(summary, totals), w, ClosingSpec{});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    return l;
}

} // namespace tcecv::annexes
