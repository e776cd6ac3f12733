/*
 * Shared layout pieces for the health annexes: a page header with a two-line title, bold heading
 * cells, horizontal and vertical rules, a one-rule footer, and data texts inset in grid cells.
 * addPaidExpenseHeader builds on addHeader, which lays its second title and the month label over
 * frame::addCommonHeader. Each function pushes components into the caller's band, and the header
 * and heading functions also raise the band's height so that what they add fits. Cell texts stay
 * kPad inside each grid rule, on both sides.
 */
#include "HealthLayout.h"
#include "annex_frame/ReportConventions.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes::healthlayout {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;

namespace {
constexpr double kPad = 1.0; // text inset from the grid rules
}

// The section label is placed at the y that addHeader returns, a 4.5-high bold 9 pt line across
// the full width, so it sits directly under the two-line title.
double addPaidExpenseHeader(rp::Band &pageHeader, double width, const QString &annexLabel)
{
    const double y = addHeader(pageHeader, width, annexLabel,
                               QStringLiteral("DEMONSTRATIVO DAS DESPESAS EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE "),
                               QStringLiteral("- EXCLUIDO CONVENIOS, PAB, MAC/AIH, SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                              "(Art. 22, inciso I da IN. 017/TCEC - 05)"));
    rp::Component section = mk::label(QStringLiteral("ppLabelSecao"), 0, y, width, 4.5,
                                      QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS"));
    section.font.bold = true;
    section.font.sizePt = 9;
    pageHeader.components.push_back(section);
    return y;
}

double addHeader(rp::Band &pageHeader, double width, const QString &annexLabel, const QString &title1,
                 const QString &title2)
{
    frame::addCommonHeader(pageHeader, width, frame::HeaderSpec{annexLabel, title1});
    rp::Component second = mk::label(QStringLiteral("LabelTitulo2"), 0, 23, width, 4.5, title2, rp::HAlign::Center);
    second.font.bold = true;
    second.font.sizePt = 8;
    pageHeader.components.push_back(second);
    // The month label comes from addCommonHeader; its name is matched case-insensitively and moved
    // under the second title at 28. If no component has that name, nothing moves.
    for (rp::Component &c : pageHeader.components)
        if (c.name.compare(QStringLiteral("MesRef"), Qt::CaseInsensitive) == 0)
            c.y = 28;
    // The returned bottom is always 33, even when the band was already taller, so callers get the
    // bottom of the title block rather than of the band.
    const double bottom = 33;
    if (pageHeader.height < bottom)
        pageHeader.height = bottom;
    return bottom;
}

void addHeadingCell(rp::Band &band, const QString &name, double x, double y, double w, double h, const QString &caption)
{
    // Example: "Elemento\nde Despesa" gives 2 lines and textH 7.2; in a cell with h 9, top is 0.9
    // and the label is max(7.2, 7.8) = 7.8 high. A caption taller than the cell clamps top at 0.3
    // and overflows below.
    const int lines = int(caption.count(u'\n')) + 1;
    const double textH = lines * kLine;
    // Centred for the lines the caption asks for; room below in case a narrow cell wraps more.
    const double top = qMax(0.3, (h - textH) / 2);
    rp::Component c = mk::label(name, x + 0.5, y + top, w - 1, qMax(textH, h - top - 0.3), caption, rp::HAlign::Center);
    c.font.bold = true;
    c.wordWrap = true;
    band.components.push_back(c);
    if (band.height < y + h)
        band.height = y + h;
}

void addRule(rp::Band &band, const QString &name, double x1, double x2, double y)
{
    band.components.push_back(mk::hLine(name, x1, y, x2 - x1));
}

void addPost(rp::Band &band, const QString &name, double x, double y, double h)
{
    band.components.push_back(mk::vLine(name, x, y, h, false));
}

// A band 2 high holding one rule at its top edge, across the full width.
rp::Band closingFooter(double width)
{
    return mk::band(QStringLiteral("ppFooterBand1"), rp::BandKind::PageFooter, 2,
                    {mk::hLine(QStringLiteral("LinhaRodape"), 0, 0, width)});
}

// The text spans the cell minus kPad on each side: edges 40 and 64 give x 41 and width 22.
rp::Component amountText(const QString &name, double left, double right, double y, double h, const QString &pipeline,
                         const QString &field)
{
    return mk::dataText(name, left + kPad, y, right - left - 2 * kPad, h, pipeline, field, frame::kAmountFormat,
                        rp::HAlign::Right);
}

rp::Component cellText(const QString &name, double left, double right, double y, double h, const QString &pipeline,
                       const QString &field, rp::HAlign align)
{
    return mk::dataText(name, left + kPad, y, right - left - 2 * kPad, h, pipeline, field, {}, align);
}

} // namespace tcecv::annexes::healthlayout
