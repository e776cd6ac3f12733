#pragma once
#include "ReportConventions.h"
#include "platform/report/ReportModel.h"
#include <QList>
#include <QString>
#include <vector>

namespace tcecv::frame {

/// One column of an annex grid: its width, its heading caption and the cell its detail line prints.
struct Column {
    QString name;              ///< the detail component's name (templates and hooks bind to it); empty: no cell
    QString field;             ///< the main pipeline's field; empty: the name
    QString caption;           ///< the caption of one-level headings
    double width = 0;          ///< mm; 0 shares what the fixed columns leave
    tcecv::report::HAlign align = tcecv::report::HAlign::Left;
    QString format;            ///< display format, e.g. kAmountFormat
    bool blankWhenZero = false;
    bool wrap = false;         ///< long texts wrap and grow the line
    double fontPt = 0;         ///< 0: the table's
    double padLeft = -1;       ///< text inset from the rules; -1: the table's
    double padRight = -1;
};

/// A text column and an amount column (right-aligned, amount format).
Column textColumn(const QString &name, double width, const QString &caption = {},
                  tcecv::report::HAlign align = tcecv::report::HAlign::Left);
Column amountColumn(const QString &name, double width = 0, const QString &caption = {});

/// How the detail cells sit in their line.
struct CellStyle {
    double padLeft = 1, padRight = 1; ///< text inset from the rules
    double top = 0.5;                 ///< text box below the line's top
    double height = 4;
    double fontPt = 0;                ///< 0: the report's default size
};

/// A heading caption over columns [from, to) and rows [row, row + rows) of the heading grid.
struct HeadingCell {
    QString name;
    QString caption; ///< "\n" breaks lines
    int from = 0, to = 1;
    int row = 0, rows = 1;
    double top = -1;   ///< the caption's distance below the cell's top; -1: as the style places it
    double fontPt = 0; ///< 0: the style's size
};

/// How heading captions sit in their cells; every caption is bold and centred across its cell.
struct HeadingStyle {
    enum class Place {
        Top,    ///< at `top` below the cell's top
        Middle, ///< centred for the lines the caption asks for, each counting `lineHeight`
    };
    Place place = Place::Middle;
    double pad = 0.5;         ///< inset from the rules
    double top = 0.5;
    double lineHeight = 3.6;
    double fontPt = 0;        ///< 0: the report's default size
    bool wrap = true;         ///< a caption too long for a narrow cell wraps
    QString namePrefix = QStringLiteral("Titulo"); ///< one-level caption names (prefix + number) and rule names
};

/// One cell of a totals line: a sum of the column's field, the field's last value, or a label
/// filled by a hook.
struct TotalCell {
    enum class Kind { Sum, Field, Label };
    int column = 0;
    QString name;
    QString field;   ///< empty: the column's field
    Kind kind = Kind::Sum;
};

/// The totals line under the grid ("TOTAL GERAL", "TOTAIS", a group's total), ruled like the grid.
struct TotalsLine {
    QString captionName = QStringLiteral("ppLabelTotal");
    QString caption = QStringLiteral("TOTAL GERAL");
    int captionFrom = 0, captionTo = 1; ///< the columns the caption spans; the line's box starts at the first
    tcecv::report::HAlign captionAlign = tcecv::report::HAlign::Left;
    std::vector<TotalCell> cells;
    double height = 4.5;
    double top = 0.5, textHeight = 4;
    double captionPad = -1;             ///< -1: the columns' insets
    bool columnFonts = false;           ///< texts in the columns' sizes (else the report's default)
    QString resetGroup;                 ///< sums restart with this group (a group footer's totals)
};

/// The columns of an annex grid laid across the body width: headings, detail cells, grid rules
/// and totals come from one table, so they always line up.
class ColumnTable {
public:
    ColumnTable(double width, QList<Column> columns, CellStyle cells = {});

    /// x of the rules: the left edge of each column, then the right edge.
    const QList<double> &edges() const { return m_edges; }
    double edge(int i) const { return m_edges.at(i); }
    const Column &column(int i) const { return m_columns.at(i); }
    int size() const { return int(m_columns.size()); }

    /// The detail cell of a column: its field in the column, at the table's line position.
    tcecv::report::Component cell(int column) const;
    /// Every named column's cell, then the grid rules stretching with the band, but for the
    /// edges in `openEdges` (columns that read as one, such as a code and its name).
    void addDetail(tcecv::report::Band &detail, const QList<int> &openEdges = {}) const;

    /// One-level headings from the columns' captions, `height` tall. Returns the y below them.
    double addHeadings(tcecv::report::Band &band, double y, double height, const HeadingStyle &style) const;
    /// Multi-level headings: cells spanning columns and rows of the given heights; the rules
    /// follow the cells (a spanning caption is ruled off from the captions under it).
    double addHeadings(tcecv::report::Band &band, double y, const QList<double> &rowHeights,
                       const QList<HeadingCell> &cells, const HeadingStyle &style) const;

    /// The totals line at the top of `band`, ruled over the whole width above and from the
    /// caption's first column below. Returns the y below it.
    double addTotals(tcecv::report::Band &band, const TotalsLine &line) const;

private:
    double padLeft(int column) const;
    double padRight(int column) const;
    double fontPt(int column) const;
    QString fieldOf(int column) const;

    QList<Column> m_columns;
    CellStyle m_cells;
    QList<double> m_edges;
};

/// The bands of the usual list annex around its column table.
struct ListBands {
    HeaderSpec header;
    double headingGap = 0;     ///< between the header block and the headings
    double headingHeight = 9;  ///< one-level headings from the columns' captions
    HeadingStyle headings;
    /// Multi-level headings instead of the captions: these cells over rows of these heights.
    QList<HeadingCell> headingCells;
    QList<double> headingRows;
    double detailHeight = 4.5;
    TotalsLine totals;         ///< no cells: no totals line
    ClosingSpec closing;
};

/// Appends "Valor Empenhado", "Valor Liquidado" and "Valor Pago" on heading row 0, each over
/// "Mês" and "Acumulado" on row 1, from `firstColumn` on (cells `ppLabelGrupoN`, `ppLabelMesN`,
/// `ppLabelAcumuladoN`).
void appendStageHeadings(QList<HeadingCell> &headings, int firstColumn);
/// Detail band `ppDetailBand2`: the table's cells over a grey shading `grifa` of the whole line
/// (visible by default; a hook hides it on the lines that are not group lines).
tcecv::report::Band shadedDetail(const ColumnTable &table, double width, double height = 4.5);

/// Page header `ppHeaderBand1` (common block and headings), detail line `ppDetailBand1`, summary
/// `ppSummaryBand1` (totals and closing block) and the footer rule.
void addListBands(tcecv::report::ReportLayout &layout, const ColumnTable &table, const ListBands &bands);

} // namespace tcecv::frame
