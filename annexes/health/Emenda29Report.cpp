/*
 * Holds the pieces every Emenda 29 annex shares: the names of the header labels, the annex traits,
 * the portrait page, and addBands. The traits start January on its second day, print place and
 * date as a label, and pass the period as INICIO and FIM. addBands builds the header, detail and
 * summary from one ColumnTable, so captions, cells and totals follow the same edges.
 */
#include "Emenda29Report.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes::emenda29 {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;

namespace {

HeaderLabels labels()
{
    return {.entity = QStringLiteral("Nome"), .month = QStringLiteral("MesRef"), .city = QStringLiteral("cidade"),
            .date = QStringLiteral("nomedata"), .name1 = QStringLiteral("nome1"), .title1 = QStringLiteral("cargo1"),
            .name2 = QStringLiteral("nome2"), .title2 = QStringLiteral("cargo2")};
}

} // namespace

AnnexTraits traits(const QString &caption)
{
    return {.caption = caption, .january = JanuaryStart::SecondDay, .placeDate = PlaceDateForm::DateLabel,
            .labels = labels(), .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}};
}

rp::ReportLayout listLayout(const QString &name, rp::NoDataBehaviour noData)
{
    return annexLayout(name, rp::Orientation::Portrait, noData);
}

void addBands(rp::ReportLayout &layout, const ColumnTable &grid, const QString &title, const QStringList &captions,
              int commitmentFrom)
{
    // Bands take the grid's last edge as their width, so header and footer match the grid.
    const double width = grid.edges().last();
    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width,
                                       {.title = title, .emblem = false, .stateFirst = true, .labels = labels()}) + 1;
    // Every caption spans both rows but the three commitment columns, under their common title.
    QList<HeadingCell> cells;
    for (int i = 0; i < grid.size(); ++i) {
        // With commitmentFrom 2, columns 2, 3 and 4 start in row 1 and take one row, while every
        // other column starts in row 0 and spans both.
        const bool commitment = i >= commitmentFrom && i < commitmentFrom + 3;
        // captions.value returns an empty caption when fewer captions than columns are given.
        cells.append({QStringLiteral("Titulo") + QString::number(i + 1), captions.value(i), i, i + 1, commitment ? 1 : 0,
                      commitment ? 1 : 2});
    }
    // The shared title takes row 0 over the three commitment columns.
    cells.append({QStringLiteral("TituloEmpenho"), QStringLiteral("E M P E N H O"), commitmentFrom, commitmentFrom + 3, 0, 1});
    grid.addHeadings(header, top, {4.5, 4.5}, cells, {.pad = 0.3, .lineHeight = 3.4, .fontPt = kCellPt, .wrap = false});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    grid.addDetail(detail);
    layout.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // The amount is the last column; the TOTAIS caption spans every column before it.
    const int amount = grid.size() - 1;
    const double y = grid.addTotals(summary, {.captionFrom = 0, .captionTo = amount,
                                              .cells = {{.column = amount, .name = QStringLiteral("ppDBCalc1")}},
                                              .columnFonts = true});
    // The closing block starts at the height addTotals returns, just below the totals.
    addClosingBlock(summary, y, width,
                    {.placeDate = PlaceDateForm::DateLabel, .observation = false, .labels = labels()});
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
}

} // namespace tcecv::annexes::emenda29
