/*
 * Lays each page's texts and horizontal rules out on a grid of 2.54 mm columns and 25.4/6 mm rows.
 * Texts are grouped into rows by y, then placed left to right by x and alignment, and are pushed
 * right where they would collide. Rules then fill rows that text left free. Each page ends with a
 * form feed, and write saves the whole text as UTF-8 through OutputFile.
 */
#include "TextExporter.h"
#include "OutputFile.h"
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <map>

namespace tcecv::report {

namespace {
constexpr double kColMm = 25.4 / 10;
constexpr double kRowMm = 25.4 / 6;
// A text whose y lies within 1 mm of the first text of the current cluster shares that cluster's
// row.
constexpr double kSameLine = 1.0; // mm
} // namespace

QString TextExporter::toText(const Document& doc)
{
    QString out;
    for (int pg = 0; pg < doc.pageCount(); ++pg) {
        const auto& items = doc.pages[size_t(pg)].items;
        std::vector<const Primitive*> texts;
        for (const Primitive& p : items)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty()) texts.push_back(&p);
        // The sort is stable, so texts with equal y keep their order from the page.
        std::stable_sort(texts.begin(), texts.end(), [](const Primitive* a, const Primitive* b) { return a->y < b->y; });

        // Printed lines denser than 6 per inch (memo lines) take the next free row rather than
        // overprinting: nothing is lost, the page just runs longer.
        std::map<int, std::vector<const Primitive*>> rows;
        std::vector<std::pair<double, int>> rowOfY; // (y of a line cluster, row)
        int lastRow = -1;
        double clusterY = -1e9;
        for (const Primitive* p : texts) {
            if (p->y - clusterY > kSameLine) {
                clusterY = p->y;
                // A new cluster takes its nearest grid row, but always one below the previous
                // cluster's row. For example, y 8.0 mm gives row 2, and y 9.5 mm also rounds to 2,
                // so it becomes row 3.
                lastRow = std::max(int(std::lround(p->y / kRowMm)), lastRow + 1);
                rowOfY.emplace_back(p->y, lastRow);
            }
            rows[lastRow].push_back(p);
        }
        std::map<int, QString> lines;
        for (auto& [row, list] : rows) {
            std::sort(list.begin(), list.end(), [](const Primitive* a, const Primitive* b) { return a->x < b->x; });
            QString line;
            for (const Primitive* p : list) {
                const int len = int(p->text.size());
                int col = int(std::lround(p->x / kColMm));
                // A right-aligned text ends at the column of its box's right edge, and a centred
                // text sits on the box's middle. For example, x 10 mm, w 20 mm, right-aligned,
                // five characters: lround(30 / 2.54) is 12, so the text starts at column 7.
                if (p->align == HAlign::Right) col = int(std::lround((p->x + p->w) / kColMm)) - len;
                else if (p->align == HAlign::Center) col = int(std::lround((p->x + p->w / 2) / kColMm)) - len / 2;
                // Each text starts at least one blank after the previous text on its row, so a
                // wide text pushes the following ones right.
                const int minCol = line.isEmpty() ? 0 : int(line.size()) + 1;
                col = std::max(col, minCol);
                line += QString(col - int(line.size()), u' ') + p->text;
            }
            lines[row] = line;
        }
        // Horizontal rules go on rows left free by text, shifted like the text around them.
        for (const Primitive& p : items) {
            // Only horizontal rules of positive width are exported; vertical lines, rectangles and
            // images are skipped.
            if (p.kind != PrimitiveKind::Line || p.h != 0 || p.w <= 0) continue;
            int shift = 0;
            // The shift is the one of the last text cluster at or above the rule, so a rule under
            // pushed-down memo lines moves down with them.
            for (const auto& [y, r] : rowOfY)
                if (y <= p.y) shift = r - int(std::lround(y / kRowMm));
            const int row = int(std::lround(p.y / kRowMm)) + shift;
            // A row that already holds text is left alone unless that text starts with a dash, so
            // a rule never overwrites words.
            if (lines.count(row) && !lines[row].trimmed().isEmpty() && !lines[row].startsWith(u'-') && lines[row].trimmed().front() != u'-')
                continue;
            const int c0 = int(std::lround(p.x / kColMm)), c1 = int(std::lround((p.x + p.w) / kColMm));
            QString& line = lines[row];
            // Pads the line to the rule's end column so the dashes can be written by index.
            if (line.size() < c1) line += QString(c1 - int(line.size()), u' ');
            for (int c = c0; c < c1; ++c) line[c] = u'-';
        }
        const int last = lines.empty() ? -1 : lines.rbegin()->first;
        // Rows with neither text nor rule are emitted as empty lines, which keeps the vertical
        // spacing; trailing blanks are trimmed.
        for (int r = 0; r <= last; ++r) {
            auto it = lines.find(r);
            QString l = it == lines.end() ? QString() : it->second;
            while (l.endsWith(u' ')) l.chop(1);
            out += l + u'\n';
        }
        out += u'\f';
    }
    return out;
}

void TextExporter::write(const Document& doc, const QString& path)
{
    const QByteArray bytes = toText(doc).toUtf8();
    OutputFile file(path);
    file.device().write(bytes);
    file.commit();
}

} // namespace tcecv::report
