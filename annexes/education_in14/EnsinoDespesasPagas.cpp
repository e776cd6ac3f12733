/*
 * Shared base for education annexes II and III up to 2005. layout(shape) builds a landscape
 * report: a common header with its section, a grid of five text columns and six amount columns
 * under stage headings, a shaded detail band, a totals line and the closing block. The constructor
 * passes the shape's caption with the INICIO/FIM period, keeps the shape's SQL for statement(),
 * and hooks ppDetailBand2 so that group rows are shaded.
 */
#include "EnsinoDespesasPagas.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;

// layout(shape) runs before the members are set, so it may use only the shape.
EnsinoDespesasPagas::EnsinoDespesasPagas(const AnnexContext &context, const Shape &shape)
    : Annex(context, {.caption = shape.caption, .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout(shape))
    , m_statement(shape.statement)
{
    relatorio.hooks().onBeforePrint(QStringLiteral("ppDetailBand2"),
                                    [this](rp::HookContext &ctx) { ppDetailBand2BeforePrint(ctx); });
}

void EnsinoDespesasPagas::ppDetailBand2BeforePrint(rp::HookContext &context)
{
    // A row with a null CONTA is a group row, so the grifa shading shows. Payment rows carry an
    // account and print unshaded.
    context.setVisible(QStringLiteral("grifa"), context.value(kMainPipeline, QStringLiteral("CONTA")).isNull());
}

rp::ReportLayout EnsinoDespesasPagas::layout(const Shape &shape)
{
    // Landscape, to fit eleven columns. With no data, the message and the bands are both printed.
    rp::ReportLayout l = annexLayout(shape.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    const double w = bodyWidth(l);
    // Programme, project or activity, element, account, date, then three pairs of amounts
    // (committed, liquidated, paid; month and accumulated).
    const ColumnTable grid(w, {textColumn(QStringLiteral("PROGRAMA"), 17, {}, rp::HAlign::Center),
                               textColumn(QStringLiteral("PROJATIV"), 17, {}, rp::HAlign::Center),
                               textColumn(QStringLiteral("CATEC"), 24), textColumn(QStringLiteral("CONTA"), 24),
                               textColumn(QStringLiteral("DTPAG"), 26, {}, rp::HAlign::Center),
                               amountColumn(QStringLiteral("EMPMES")), amountColumn(QStringLiteral("EMPANO")),
                               amountColumn(QStringLiteral("LIQMES")), amountColumn(QStringLiteral("LIQANO")),
                               amountColumn(QStringLiteral("PAGOMES")), amountColumn(QStringLiteral("PAGOANO"))});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, w,
                                       {.annexLabel = shape.annexLabel,
                                        .title = shape.title,
                                        .stateFirst = true,
                                        .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")});
    QList<HeadingCell> headings{{QStringLiteral("ppLabelPrograma"), QStringLiteral("Programa"), 0, 1, 0, 2},
                                {QStringLiteral("ppLabelProjativ"), QStringLiteral("Projeto/\nAtividade"), 1, 2, 0, 2},
                                {QStringLiteral("ppLabelElemento"), QStringLiteral("Elemento\nde Despesa"), 2, 3, 0, 2},
                                {QStringLiteral("ppLabelConta"), QStringLiteral("Conta Corrente"), 3, 4, 0, 2},
                                {QStringLiteral("ppLabelData"), QStringLiteral("Data Pagamento"), 4, 5, 0, 2}};
    // The committed, liquidated and paid headings start at column 5, the first amount column.
    appendStageHeadings(headings, 5);
    // Two heading rows of 4.5. The five text headings each span both rows.
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {});
    l.pageHeader = header;

    // The shared shaded detail band whose grifa shading the ppDetailBand2 hook switches on and
    // off.
    l.detail = shadedDetail(grid, w);

    // The month's paid total is the last row's running total of the payment rows: the group
    // rows carry the same money again.
    TotalsLine totals{.captionName = QStringLiteral("ppLabelTotais"), .caption = QStringLiteral("TOTAIS"), .captionTo = 5};
    for (int i = 5; i < 11; ++i) {
        // Columns 5, 7 and 9 are the month columns (EMPMES, LIQMES, PAGOMES). Without monthTotals
        // only 6, 8 and 10 are totalled, as TotalEMPANO, TotalLIQANO and TotalPAGOANO.
        const bool monthColumn = (i - 5) % 2 == 0;
        if (monthColumn && !shape.monthTotals)
            continue;
        totals.cells.push_back({i, QStringLiteral("Total") + grid.column(i).name});
    }
    // With monthTotals all six cells are pushed in column order, so index 4 is column 9 (PAGOMES).
    // That cell is replaced by a field reading TOTALPAGOMES instead of a sum, as the comment above
    // explains.
    if (shape.monthTotals)
        totals.cells[4] = {9, QStringLiteral("TotalPAGOMES"), QStringLiteral("TOTALPAGOMES"), TotalCell::Kind::Field};
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // The closing block starts at the y that addTotals returns below the totals line.
    addClosingBlock(summary, grid.addTotals(summary, totals), w, ClosingSpec{});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    return l;
}

} // namespace tcecv::annexes
