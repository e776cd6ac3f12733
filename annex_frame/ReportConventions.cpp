/*
 * Lays out the parts every annex report shares: page setup, the court header, the closing block
 * with place, date and signatures, the footer rule and ruled column headings. Each builder appends
 * components to a band at y positions in mm and grows the band with growTo, never shrinking it.
 * addCommonHeader and addClosingBlock return the y below what they drew, so a caller chains them:
 * column headings start at the header's returned y, and the closing block continues from where the
 * summary content ends.
 */
#include "ReportConventions.h"
#include "platform/report/ComponentFactory.h"
#include <cstddef>

namespace tcecv::frame {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;

namespace {

rp::Component bold(rp::Component c, double sizePt)
{
    c.font.bold = true;
    c.font.sizePt = sizePt;
    return c;
}

// Only grows: a band already taller than bottom keeps its height.
void growTo(rp::Band &band, double bottom)
{
    if (band.height < bottom)
        band.height = bottom;
}

} // namespace

void setupPage(rp::ReportLayout &layout, rp::Orientation orientation, const QString &mainPipeline, rp::Paper paper)
{
    layout.paper = paper;
    layout.orientation = orientation;
    // Margins go back to their defaults first, then each side is set to 10.
    layout.margins = rp::Margins{};
    layout.margins.left = layout.margins.right = 10;
    layout.margins.top = layout.margins.bottom = 10;
    layout.mainPipeline = mainPipeline;
}

rp::ReportLayout annexLayout(const QString &name, rp::Orientation orientation, rp::NoDataBehaviour noData, rp::Paper paper)
{
    rp::ReportLayout layout;
    layout.name = name;
    setupPage(layout, orientation, kMainPipeline, paper);
    layout.noData = noData;
    return layout;
}

// For example, a page 280 wide gives 260.
double bodyWidth(const rp::ReportLayout &layout)
{
    return layout.pageWidth() - layout.margins.left - layout.margins.right;
}

// Drawn when the program is built (emblem/DrawEmblem.cpp).
extern const unsigned char kEmblemPng[];
extern const std::size_t kEmblemPng_size;

// fromRawData wraps the built-in bytes without copying them.
QByteArray emblemPicture()
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(kEmblemPng), qsizetype(kEmblemPng_size));
}

double addCommonHeader(rp::Band &pageHeader, double width, const HeaderSpec &spec)
{
    // With the emblem, text starts at x 18, right of the 14-wide image, and 45 is kept at the
    // right for the annex label and page number; width 260 gives a textW of 197.
    const double textX = spec.emblem ? 18 : 0;
    const double textW = width - textX - 45;
    auto &c = pageHeader.components;
    if (spec.emblem)
        c.push_back(mk::image(QStringLiteral("Emblema"), 0, 0, 14, 17, emblemPicture()));
    // stateFirst swaps the two court lines between y 0 and 4.5.
    const double courtY = spec.stateFirst ? 4.5 : 0, stateY = spec.stateFirst ? 0 : 4.5;
    c.push_back(bold(mk::label(QStringLiteral("LabelTribunal"), textX, courtY, textW, 4.5, QStringLiteral("TRIBUNAL DE CONTAS")), 10));
    c.push_back(bold(mk::label(QStringLiteral("LabelEstado"), textX, stateY, textW, 4.5, QStringLiteral("ESTADO DE CORVÁLIA")), 9));
    // The label takes its name from spec.labels so the header fill can find it; "prefeitura" is
    // only the text it shows until then.
    c.push_back(bold(mk::label(spec.labels.entity, textX, 9, textW, 4.5, QStringLiteral("prefeitura")), 9));
    if (!spec.annexLabel.isEmpty())
        c.push_back(bold(mk::label(QStringLiteral("LabelAnexo"), width - 45, 0, 45, 5, spec.annexLabel, rp::HAlign::Right), 11));
    c.push_back(mk::pageNumber(QStringLiteral("Pagina"), width - 45, 5.5, 45, 4, rp::HAlign::Right));
    c.push_back(bold(mk::label(QStringLiteral("LabelTitulo"), 0, 18, width, 5, spec.title, rp::HAlign::Center), 10));
    // The month goes under the title, under a second title line, or at the right under the page number.
    const bool underSubtitle = !spec.subtitle.isEmpty() && !spec.monthAtRight;
    // The month sits at y 28 under a subtitle drawn at 23, else at 23.5 under the title;
    // monthAtRight then moves it beside the page number.
    rp::Component month = bold(mk::label(spec.labels.month, 0, underSubtitle ? 28 : 23.5, width, 4.5,
                                         QStringLiteral("MES REFERENTE"), rp::HAlign::Center), 9);
    if (spec.monthAtRight) {
        month.x = width - 45;
        month.y = 10;
        month.width = 45;
        month.alignment = rp::HAlign::Right;
    }
    c.push_back(month);
    // The bottom is 29, or 33 when the month went under a subtitle; with the month at the right,
    // the subtitle ends at 27.5, still above 29. A section adds 5.
    double bottom = 29;
    if (!spec.subtitle.isEmpty()) {
        c.push_back(bold(mk::label(QStringLiteral("LabelTitulo2"), 0, 23, width, 4.5, spec.subtitle, rp::HAlign::Center), 8));
        if (underSubtitle)
            bottom = 33;
    }
    if (!spec.section.isEmpty()) {
        c.push_back(bold(mk::label(QStringLiteral("ppLabelSecao"), 0, bottom, width, 4.5, spec.section), 9));
        bottom += 5;
    }
    growTo(pageHeader, bottom);
    return bottom;
}

double addClosingBlock(rp::Band &summary, double y, double width, const ClosingSpec &spec)
{
    auto &c = summary.components;
    const HeaderLabels &names = spec.labels;
    // Place label 4 below y, then the optional date label, then 10 left blank for signing before
    // the rules.
    if (spec.signatures) {
        y += 4;
        c.push_back(mk::label(names.city, 0, y, width, 4.5, QStringLiteral("Cidade"), rp::HAlign::Center));
        y += 5;
        if (spec.placeDate == PlaceDateForm::DateLabel) {
            c.push_back(mk::label(names.date, 0, y, width, 4.5, QStringLiteral("data"), rp::HAlign::Center));
            y += 5;
        }
        y += 10;
        const double blockW = 80;
        // Blocks are 80 wide, centred on the quarter and three-quarter points; width 260 puts them
        // at x 25 and 155.
        const double leftX = width / 4 - blockW / 2;
        const double rightX = 3 * width / 4 - blockW / 2;
        const QString rule = QStringLiteral("__________________________________");
        // The left block carries the name2/title2 labels and the right block name1/title1; each
        // has a rule, the name at +4.5 and the title at +8.5.
        const struct {
            double x;
            const char *line;
            const QString &name, &title;
            const char *nameCaption, *titleCaption;
        } blocks[] = {{leftX, "Linha2", names.name2, names.title2, "nome2", "cargo2"},
                      {rightX, "Linha1", names.name1, names.title1, "nome1", "cargo1"}};
        for (const auto &b : blocks) {
            c.push_back(mk::label(QString::fromLatin1(b.line), b.x, y, blockW, 4, rule, rp::HAlign::Center));
            c.push_back(mk::label(b.name, b.x, y + 4.5, blockW, 4, QString::fromLatin1(b.nameCaption), rp::HAlign::Center));
            c.push_back(mk::label(b.title, b.x, y + 8.5, blockW, 4, QString::fromLatin1(b.titleCaption), rp::HAlign::Center));
        }
        // 14 covers the three lines, the last ending at y + 12.5.
        y += 14;
    }
    if (spec.observation) {
        y += 3;
        c.push_back(mk::memo(QStringLiteral("MemoObs"), 0, y, width, 4, kObservationPipeline, QStringLiteral("OBS")));
        y += 4;
    }
    growTo(summary, y);
    return y;
}

// Uses the default labels, with signatures on.
double addClosingBlock(rp::Band &summary, double y, double width, PlaceDateForm form, bool observation)
{
    ClosingSpec spec;
    spec.placeDate = form;
    spec.observation = observation;
    return addClosingBlock(summary, y, width, spec);
}

rp::Band pageFooterRule(double width)
{
    return mk::band(QStringLiteral("ppFooterBand1"), rp::BandKind::PageFooter, 2,
                    {mk::hLine(QStringLiteral("LinhaRodape"), 0, 0, width)});
}

double addColumnHeadings(rp::Band &band, double y, double height, const QList<double> &edges,
                         const QStringList &captions, const QString &namePrefix)
{
    auto &c = band.components;
    // edges.value gives 0 for a missing index, so an empty list draws zero-width rules at x 0 and
    // no labels.
    const double left = edges.value(0), right = edges.value(edges.size() - 1);
    c.push_back(mk::hLine(namePrefix + QStringLiteral("LinhaTopo"), left, y, right - left));
    for (int i = 0; i + 1 < edges.size(); ++i) {
        // Each label is inset 0.5 from its rules and from the top, so it is 1 narrower and 1
        // shorter than its cell: edges 0 and 24 give a label at x 0.5 that is 23 wide. A missing
        // caption reads as empty, and names count from 1.
        rp::Component label = mk::label(namePrefix + QString::number(i + 1), edges[i] + 0.5, y + 0.5,
                                        edges[i + 1] - edges[i] - 1, height - 1, captions.value(i), rp::HAlign::Center);
        label.wordWrap = true;
        label.font.bold = true;
        c.push_back(label);
    }
    // One rule per edge, so n columns get n + 1 rules, named from 0.
    for (int i = 0; i < edges.size(); ++i)
        c.push_back(mk::vLine(namePrefix + QStringLiteral("Vertical") + QString::number(i), edges[i], y, height, false));
    c.push_back(mk::hLine(namePrefix + QStringLiteral("LinhaBase"), left, y + height, right - left));
    growTo(band, y + height);
    return y + height;
}

void addGridRules(rp::Band &band, const QList<double> &edges, const QString &namePrefix)
{
    // Rules run from y 0 over the band's height as it is at this call.
    for (int i = 0; i < edges.size(); ++i)
        band.components.push_back(mk::vLine(namePrefix + QString::number(i), edges[i], 0, band.height, true));
}

} // namespace tcecv::frame
