/*
 * Rebuilds the trial balance's printed lines from a laid-out document: each text primitive whose
 * source is a known component goes to one of eight columns, and texts on a page are grouped into
 * rows by their top.
 */
#include "PrintedLines.h"
#include <QHash>
#include <cmath>
#include <map>

namespace tcecv::testing {

QList<QStringList> printedLines(const tcecv::report::Document &document)
{
    // The total label shares column 0 with the code; ppDBText3–8 and ppDBCalc1–6 share columns
    // 2–7, so a detail line and a total line fill the same slots.
    QHash<QString, int> column;
    column.insert(QStringLiteral("ppDBText1"), 0);
    column.insert(QStringLiteral("ppLabelTotal"), 0);
    column.insert(QStringLiteral("ppDBText2"), 1);
    for (int i = 0; i < 6; ++i) {
        column.insert(QStringLiteral("ppDBText%1").arg(i + 3), i + 2);
        column.insert(QStringLiteral("ppDBCalc%1").arg(i + 1), i + 2);
    }
    QList<QStringList> lines;
    for (const tcecv::report::Page &page : document.pages) {
        std::map<long, QStringList> byRow; // a line's texts share their top
        for (const tcecv::report::Primitive &p : page.items) {
            const auto it = column.constFind(p.source);
            if (p.kind != tcecv::report::PrimitiveKind::Text || it == column.constEnd())
                continue;
            // Tops are scaled by 10 and rounded, so 12.31 and 12.34 both key row 123; std::map
            // then yields rows top to bottom.
            QStringList &line = byRow.try_emplace(std::lround(p.y * 10), QStringList(8)).first->second;
            line[*it] = p.text;
        }
        for (auto &[y, line] : byRow)
            lines << line;
    }
    return lines;
}

} // namespace tcecv::testing
