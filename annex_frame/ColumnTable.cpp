/*
 * Lays the columns of an annex grid across a band width once, as a list of rule positions, and
 * builds every report component from those positions: detail cells, one- or multi-level headings
 * with their rules, and a totals line. Per-column settings fall back to the table's cell style
 * when left at their defaults. The free functions use one table to build whole list layouts: a
 * page header with headings, a detail band, and a summary with totals and the closing block.
 */
#include "ColumnTable.h"
#include "ReportConventions.h"
#include "platform/report/ComponentFactory.h"
#include <set>

namespace tcecv::frame {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;

namespace {

// A size of 0 or less keeps the component's own size; bold is always set, so passing false also
// clears it.
rp::Component styled(rp::Component c, double fontPt, bool bold)
{
    if (fontPt > 0)
        c.font.sizePt = fontPt;
    c.font.bold = bold;
    return c;
}

// Only grows the band and never shrinks it, so several blocks can share one band.
void growTo(rp::Band &band, double bottom)
{
    if (band.height < bottom)
        band.height = bottom;
}

} // namespace

Column textColumn(const QString &name, double width, const QString &caption, rp::HAlign align)
{
    Column c;
    c.name = name;
    c.caption = caption;
    c.width = width;
    c.align = align;
    return c;
}

Column amountColumn(const QString &name, double width, const QString &caption)
{
    Column c = textColumn(name, width, caption, rp::HAlign::Right);
    c.format = kAmountFormat;
    return c;
}

// Columns with width 0 or less share what the fixed ones leave. Example: width 190 with widths 20,
// 0, 30, 0 gives fixed 50, two shared columns of 70 each, and edges 0, 20, 90, 120, 190.
ColumnTable::ColumnTable(double width, QList<Column> columns, CellStyle cells)
    : m_columns(std::move(columns)), m_cells(cells)
{
    double fixed = 0;
    int shared = 0;
    for (const Column &c : m_columns) {
        fixed += c.width;
        shared += c.width <= 0 ? 1 : 0;
    }
    const double share = shared > 0 ? (width - fixed) / shared : 0;
    double x = 0;
    m_edges << x;
    for (int i = 0; i < m_columns.size(); ++i) {
        x += m_columns[i].width > 0 ? m_columns[i].width : share;
        // The last edge is set to the width itself, so rounding never leaves a gap; with no shared
        // column, the last column takes up any difference between the fixed widths and the width.
        m_edges << (i + 1 == m_columns.size() ? width : x);
    }
}

// A column inset below 0 means the table's inset, while 0 is a real inset; padRight follows the
// same rule.
double ColumnTable::padLeft(int column) const
{
    return m_columns.at(column).padLeft >= 0 ? m_columns.at(column).padLeft : m_cells.padLeft;
}

double ColumnTable::padRight(int column) const
{
    return m_columns.at(column).padRight >= 0 ? m_columns.at(column).padRight : m_cells.padRight;
}

double ColumnTable::fontPt(int column) const
{
    return m_columns.at(column).fontPt > 0 ? m_columns.at(column).fontPt : m_cells.fontPt;
}

QString ColumnTable::fieldOf(int column) const
{
    const Column &c = m_columns.at(column);
    return c.field.isEmpty() ? c.name : c.field;
}

rp::Component ColumnTable::cell(int column) const
{
    const Column &col = m_columns.at(column);
    // The text box sits inside the column's rules by its insets, so a column 20 wide with insets 1
    // and 1 gives a box 18 wide that starts 1 past the left edge.
    const double x = m_edges[column] + padLeft(column);
    const double w = m_edges[column + 1] - m_edges[column] - padLeft(column) - padRight(column);
    rp::Component c = mk::dataText(col.name, x, m_cells.top, w, m_cells.height, kMainPipeline, fieldOf(column),
                                   col.format, col.align);
    c.blankWhenZero = col.blankWhenZero;
    c.wordWrap = c.stretch = col.wrap;
    return styled(c, fontPt(column), false);
}

void ColumnTable::addDetail(rp::Band &detail, const QList<int> &openEdges) const
{
    // Columns without a name get no cell but keep their edges, so they print as blank ruled space.
    for (int i = 0; i < size(); ++i)
        if (!m_columns[i].name.isEmpty())
            detail.components.push_back(cell(i));
    // openEdges holds edge indexes from 0 to size(): passing {1} drops the rule between the first
    // two columns.
    QList<double> rules;
    for (int i = 0; i < m_edges.size(); ++i)
        if (!openEdges.contains(i))
            rules << m_edges[i];
    addGridRules(detail, rules, QStringLiteral("LinhaDetalhe"));
}

double ColumnTable::addHeadings(rp::Band &band, double y, double height, const HeadingStyle &style) const
{
    QList<HeadingCell> cells;
    // Each caption covers one column on the single row and is named by the prefix and a 1-based
    // number, such as Titulo1 with the default prefix.
    for (int i = 0; i < size(); ++i)
        cells.append({style.namePrefix + QString::number(i + 1), m_columns[i].caption, i, i + 1, 0, 1});
    return addHeadings(band, y, {height}, cells, style);
}

double ColumnTable::addHeadings(rp::Band &band, double y, const QList<double> &rowHeights,
                                const QList<HeadingCell> &cells, const HeadingStyle &style) const
{
    auto &c = band.components;
    const QString &prefix = style.namePrefix;
    // rowTop has one entry more than there are rows, and row r spans rowTop[r] to rowTop[r+1];
    // heights 5 and 4 from y 10 give 10, 15, 19.
    QList<double> rowTop{y};
    for (double h : rowHeights)
        rowTop << rowTop.last() + h;
    const int rows = int(rowHeights.size());
    const double left = m_edges.first(), right = m_edges.last();
    c.push_back(mk::hLine(prefix + QStringLiteral("LinhaTopo"), left, y, right - left));

    // Under a cell that ends above the last row: a rule over its columns (adjacent ones joined).
    for (int b = 1; b < rows; ++b) {
        // Marks the columns under any cell whose last row ends at boundary b; each run of marked
        // columns becomes one rule named by the boundary and its first column.
        std::vector<bool> ruled(size_t(size()), false);
        for (const HeadingCell &cell : cells)
            if (cell.row + cell.rows == b)
                for (int j = cell.from; j < cell.to; ++j)
                    ruled[size_t(j)] = true;
        for (int j = 0; j < size();) {
            if (!ruled[size_t(j)]) {
                ++j;
                continue;
            }
            const int from = j;
            while (j < size() && ruled[size_t(j)])
                ++j;
            c.push_back(mk::hLine(prefix + QStringLiteral("Linha%1_%2").arg(b).arg(from), m_edges[from], rowTop[b],
                                  m_edges[j] - m_edges[from]));
        }
    }

    for (const HeadingCell &cell : cells) {
        // Each caption fills its cell less the inset on both sides, and its height covers every
        // row it spans.
        const double top = rowTop[cell.row], h = rowTop[cell.row + cell.rows] - top;
        const double x = m_edges[cell.from] + style.pad, w = m_edges[cell.to] - m_edges[cell.from] - 2 * style.pad;
        double textTop = style.top, textH = h - 2 * style.top;
        if (style.place == HeadingStyle::Place::Middle) {
            // Centred for the lines the caption asks for; room below in case a narrow cell wraps more.
            const double linesH = double(cell.caption.count(u'\n') + 1) * style.lineHeight;
            // Example: a cell 9 tall with a one-line caption and lineHeight 3.6 gets textTop 2.7
            // and textH 6, so the text box reaches 0.3 above the cell's bottom.
            textTop = qMax(0.3, (h - linesH) / 2);
            textH = qMax(linesH, h - textTop - 0.3);
        }
        // A cell's own top overrides either placement, and its text then runs down to the cell's
        // bottom.
        if (cell.top >= 0) {
            textTop = cell.top;
            textH = h - cell.top;
        }
        rp::Component label = mk::label(cell.name, x, top + textTop, w, textH, cell.caption, rp::HAlign::Center);
        label.wordWrap = style.wrap;
        c.push_back(styled(label, cell.fontPt > 0 ? cell.fontPt : style.fontPt, true));
    }

    // A rule at an edge through the rows where a cell starts or ends there.
    for (int i = 0; i < m_edges.size(); ++i) {
        // Marks the rows where some cell starts or ends at edge i, so an edge inside a spanning
        // caption is ruled only on the rows below it, such as between Mês and Acumulado under a
        // group caption.
        std::vector<bool> ruled(size_t(rows), false);
        for (const HeadingCell &cell : cells)
            if (cell.from == i || cell.to == i)
                for (int r = cell.row; r < cell.row + cell.rows; ++r)
                    ruled[size_t(r)] = true;
        for (int r = 0; r < rows;) {
            if (!ruled[size_t(r)]) {
                ++r;
                continue;
            }
            const int from = r;
            while (r < rows && ruled[size_t(r)])
                ++r;
            // The row suffix is added only to runs that start below row 0, so full-height rules
            // keep the plain name.
            const QString name = prefix + QStringLiteral("Vertical") + QString::number(i)
                                 + (from > 0 ? QStringLiteral("_%1").arg(from) : QString());
            c.push_back(mk::vLine(name, m_edges[i], rowTop[from], rowTop[r] - rowTop[from], false));
        }
    }
    c.push_back(mk::hLine(prefix + QStringLiteral("LinhaBase"), left, rowTop.last(), right - left));
    growTo(band, rowTop.last());
    return rowTop.last();
}

double ColumnTable::addTotals(rp::Band &band, const TotalsLine &line) const
{
    auto &c = band.components;
    const double left = m_edges.first(), right = m_edges.last();
    c.push_back(mk::hLine(QStringLiteral("LinhaTotalTopo"), left, 0, right - left));
    // A captionPad of 0 or more replaces both insets; otherwise the left inset comes from the
    // first spanned column and the right inset from the last.
    const double capLeft = line.captionPad >= 0 ? line.captionPad : padLeft(line.captionFrom);
    const double capRight = line.captionPad >= 0 ? line.captionPad : padRight(line.captionTo - 1);
    const double capX = m_edges[line.captionFrom] + capLeft;
    rp::Component caption = mk::label(line.captionName, capX, line.top, m_edges[line.captionTo] - capRight - capX,
                                      line.textHeight, line.caption, line.captionAlign);
    c.push_back(styled(caption, line.columnFonts ? fontPt(line.captionFrom) : 0, true));
    // Kept as a set, so a post shared by the caption and adjacent cells is drawn once, and the
    // posts come out in edge order.
    std::set<int> posts{line.captionFrom, line.captionTo};
    for (const TotalCell &cell : line.cells) {
        const int i = cell.column;
        const Column &col = m_columns.at(i);
        const QString field = cell.field.isEmpty() ? fieldOf(i) : cell.field;
        const double x = m_edges[i] + padLeft(i), w = m_edges[i + 1] - m_edges[i] - padLeft(i) - padRight(i);
        rp::Component total;
        switch (cell.kind) {
        case TotalCell::Kind::Sum:
            total = mk::sum(cell.name, x, line.top, w, line.textHeight, kMainPipeline, field, col.format, line.resetGroup);
            break;
        case TotalCell::Kind::Field:
            total = mk::dataText(cell.name, x, line.top, w, line.textHeight, kMainPipeline, field, col.format,
                                 rp::HAlign::Right);
            break;
        case TotalCell::Kind::Label:
            total = mk::label(cell.name, x, line.top, w, line.textHeight, QString(), rp::HAlign::Right);
            break;
        }
        c.push_back(styled(total, line.columnFonts ? fontPt(i) : 0, true));
        posts.insert(i);
        posts.insert(i + 1);
    }
    for (int i : posts)
        c.push_back(mk::vLine(QStringLiteral("LinhaTotal%1").arg(i), m_edges[i], 0, line.height, false));
    // The bottom rule starts at the caption's first column, so any columns to its left stay open
    // below.
    const double boxLeft = m_edges[line.captionFrom];
    c.push_back(mk::hLine(QStringLiteral("LinhaTotalBase"), boxLeft, line.height, right - boxLeft));
    growTo(band, line.height);
    return line.height;
}

void appendStageHeadings(QList<HeadingCell> &headings, int firstColumn)
{
    const char *groups[] = {"Valor Empenhado", "Valor Liquidado", "Valor Pago"};
    for (int g = 0; g < 3; ++g) {
        // Each group takes two columns: with firstColumn 3, Valor Empenhado spans 3 and 4,
        // Liquidado spans 5 and 6, and Pago spans 7 and 8; callers must supply two heading rows.
        const int c = firstColumn + 2 * g;
        headings.append({QStringLiteral("ppLabelGrupo%1").arg(g + 1), QString::fromLatin1(groups[g]), c, c + 2, 0});
        headings.append({QStringLiteral("ppLabelMes%1").arg(g + 1), QStringLiteral("Mês"), c, c + 1, 1});
        headings.append({QStringLiteral("ppLabelAcumulado%1").arg(g + 1), QStringLiteral("Acumulado"), c + 1, c + 2, 1});
    }
}

rp::Band shadedDetail(const ColumnTable &table, double width, double height)
{
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand2"), rp::BandKind::Detail, height);
    // Behind the whole line, so it goes first.
    rp::Component grifa = mk::shape(QStringLiteral("grifa"), 0, 0, width, height, 0xFFDDDDDD, false);
    // The shading stretches with the band, so it still covers lines that wrapping cells have made
    // taller.
    grifa.stretchWithBand = true;
    detail.components.push_back(grifa);
    table.addDetail(detail);
    return detail;
}

void addListBands(rp::ReportLayout &layout, const ColumnTable &table, const ListBands &bands)
{
    const double width = table.edges().last();
    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    // The header band starts at height 0 and grows as blocks are added; the headings begin after
    // the common block and the gap.
    const double top = addCommonHeader(header, width, bands.header) + bands.headingGap;
    // With no heading cells, the columns' own captions give one-level headings and headingRows is
    // not used.
    if (bands.headingCells.isEmpty())
        table.addHeadings(header, top, bands.headingHeight, bands.headings);
    else
        table.addHeadings(header, top, bands.headingRows, bands.headingCells, bands.headings);
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, bands.detailHeight);
    table.addDetail(detail);
    layout.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // Without total cells, the closing block starts at the summary's top.
    const double y = bands.totals.cells.empty() ? 0 : table.addTotals(summary, bands.totals);
    addClosingBlock(summary, y, width, bands.closing);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
}

} // namespace tcecv::frame
