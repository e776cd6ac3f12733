/*
 * Turns a laid-out Document back into text. detailRows buckets each source's primitives, page by
 * page, into rows that start at the y of the anchor's primitives. textOf joins what one source
 * printed on one page.
 */
#include "DocumentRows.h"
#include <algorithm>

namespace tcecv::testing {

using tcecv::report::Document;
using tcecv::report::Primitive;
using tcecv::report::PrimitiveKind;

QList<QStringList> detailRows(const Document &document, const QString &anchor, const QStringList &sources)
{
    constexpr double eps = 0.01;
    QList<QStringList> rows;
    for (int page = 0; page < document.pageCount(); ++page) {
        std::vector<double> starts;
        for (const Primitive *p : document.allBySource(page, anchor))
            starts.push_back(p->y);
        std::sort(starts.begin(), starts.end());
        // One row per anchor, each with one empty cell per source.
        QList<QStringList> pageRows(qsizetype(starts.size()), QStringList(sources.size()));
        for (int s = 0; s < sources.size(); ++s)
            for (const Primitive *p : document.allBySource(page, sources[s])) {
                // Taking upper_bound of y + 0.01 and stepping back one picks the last row starting
                // at or just below the primitive. With starts {10, 20}, y 19.995 lands in row 1.
                const auto after = std::upper_bound(starts.begin(), starts.end(), p->y + eps);
                // Primitives above the first anchor, such as headings, belong to no row and are
                // skipped.
                if (after == starts.begin())
                    continue;
                QString &cell = pageRows[after - starts.begin() - 1][s];
                cell += (cell.isEmpty() ? QString() : QStringLiteral("\n")) + p->text;
            }
        rows += pageRows;
    }
    return rows;
}

QString textOf(const Document &document, int page, const QString &source)
{
    QStringList lines;
    for (const Primitive *p : document.allBySource(page, source))
        lines << p->text;
    return lines.join(u'\n');
}

} // namespace tcecv::testing
