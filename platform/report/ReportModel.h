#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace tcecv::report {

// Plain data describing a report layout. Everything is value-typed (names, kinds, geometry,
// properties) so a template writer can serialise it; behaviour lives in hooks bound by name.
// All lengths are millimetres, band-relative for components.

/// Font of a text component; the family defaults to the metric-compatible sans installed with the program.
struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    double sizePt = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };

enum class ComponentKind {
    Label,      ///< static caption
    DataText,   ///< one pipeline field on one line (optionally word-wrapped)
    DataMemo,   ///< long pipeline text, word-wrapped
    Sum,        ///< calculated sum of a pipeline field
    Variable,   ///< value computed by its on-calc hook
    Line,
    Shape,      ///< filled and/or outlined rectangle
    Image,
    PageNumber, ///< page-number system variable, descriptive form
    SubReport,  ///< inline child report with its own pipeline and bands
};

enum class LineDirection { Horizontal, Vertical };

struct ChildReport;

/// One component of a band. Fields that do not apply to a kind are ignored.
struct Component {
    QString name;
    ComponentKind kind = ComponentKind::Label;
    double x = 0, y = 0, width = 0, height = 0;

    FontSpec font;
    HAlign alignment = HAlign::Left;
    bool wordWrap = false;
    /// Grows to the height of its content (memo lines, sub-report) and grows the band with it.
    bool stretch = false;
    /// Moves down by the growth of stretching components that end above it.
    bool shiftBelow = true;
    /// Keeps its distance to the band's bottom when the band grows (grid rules, backgrounds).
    bool stretchWithBand = false;
    bool visible = true;

    QString caption;        ///< Label text; PageNumber pattern with %1 (empty: "Página %1")
    QString pipeline;       ///< DataText, DataMemo, Sum
    QString field;
    QString displayFormat;  ///< "#,0.00;-#,0.00", "00000", "dd/mm/yyyy", ...
    bool blankWhenZero = false;
    QString resetGroup;     ///< Sum, Variable: group whose start resets it; empty = never

    LineDirection direction = LineDirection::Horizontal; ///< from (x,y) along width or height
    double penWidthPt = 0.5;
    quint32 color = 0xff000000;     ///< pen/text colour, ARGB
    quint32 fillColor = 0xffdddddd; ///< Shape fill, ARGB
    bool filled = true;
    bool outlined = false;

    QByteArray imageData;   ///< encoded picture (PNG, BMP, ...) stored with the layout

    std::shared_ptr<ChildReport> subReport; ///< SubReport
};

enum class BandKind { PageHeader, Title, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;
    bool visible = true;
    std::vector<Component> components;
};

/// Group breaking on a change of one field of the main pipeline, in pipeline order.
struct Group {
    QString name;
    QString breakField;
    /// Starts on a new page when it does not fit in the rest of the page but fits on one page.
    bool keepTogether = false;
    bool reprintHeaderOnNewPage = false;
    std::optional<Band> header;
    std::optional<Band> footer;
};

/// Inline sub-report: traverses its own pipeline from the first row each time it prints.
struct ChildReport {
    QString name;
    QString pipeline;
    std::optional<Band> title;
    Band detail;
    std::optional<Band> summary;
};

enum class Paper { Letter, Legal };
enum class Orientation { Portrait, Landscape };

/// What prints when the main pipeline has no row.
enum class NoDataBehaviour {
    MessageAndBands, ///< bands without detail plus the no-data message
    BandsOnly,       ///< bands without detail, no message
    BlankPage,       ///< a single empty page
};

enum class PreviewZoom { PageWidth, Default };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

/// A whole report layout.
struct ReportLayout {
    QString name;
    Paper paper = Paper::Letter;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    int passes = 1;
    NoDataBehaviour noData = NoDataBehaviour::MessageAndBands;
    PreviewZoom previewZoom = PreviewZoom::PageWidth;
    QString noDataMessage = QStringLiteral("Nenhum registro encontrado.");
    QString mainPipeline;

    std::optional<Band> pageHeader;
    std::optional<Band> title;
    Band detail;
    std::vector<Group> groups; ///< outermost first
    std::optional<Band> summary;
    std::optional<Band> pageFooter;

    /// Page size in mm after orientation.
    double pageWidth() const;
    double pageHeight() const;

    /// Null-safe lookups by name (case-insensitive), searching groups and sub-reports too.
    Component* findComponent(const QString& name);
    const Component* findComponent(const QString& name) const;
    Band* findBand(const QString& name);
    Group* findGroup(const QString& name);
};

} // namespace tcecv::report
