/*
 * Inserts a bold, 8-point, centred third title line at y 27.5 of a page header; every component at
 * or below that y moves down 4.5, and the band grows by the same.
 */
#include "TitleLine.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::frame {

namespace rp = tcecv::report;

void addTitleLine(rp::Band &header, double width, const QString &text)
{
    constexpr double y = 27.5, height = 4.5;
    for (rp::Component &c : header.components)
        if (c.y >= y)
            c.y += height;
    rp::Component line = rp::make::label(QStringLiteral("LabelTitulo3"), 0, y, width, height, text, rp::HAlign::Center);
    line.font.bold = true;
    line.font.sizePt = 8;
    header.components.push_back(line);
    header.height += height;
}

} // namespace tcecv::frame
