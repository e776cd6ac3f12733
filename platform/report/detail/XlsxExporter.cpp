/*
 * Exports a report Document to a one-sheet spreadsheet by rebuilding a grid from where its texts
 * sit on the page. Column starts come from clustering the x of every non-empty text across all
 * pages, so all pages share one set of columns. Row starts are clustered separately for each page,
 * and each page's rows go below the previous page's rows. Texts that land in the same row and
 * column are merged into one cell. A single-text cell is written as a number when it reads as an
 * amount or as a whole count. Every library call goes through the function table that xlsx()
 * fills.
 */
#include "XlsxExporter.h"
#include "OutputFile.h"
#include "ReportError.h"
#include "platform/loader/LazyLibrary.h"
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace tcecv::report {

namespace {

// The spreadsheet library is opened by the first spreadsheet export, not at every start.
struct Xlsx {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::lxw_strerror) lxw_strerror;
};

// Both statics are built on the first call, so the library is loaded at that point. If filling the
// table throws, the static is left uninitialised and the next call tries again. The macro looks up
// each field of Xlsx under its own function name.
const Xlsx& xlsx()
{
    static tcecv::loader::LazyLibrary library(TCECV_XLSXWRITER_SONAME);
    static const Xlsx api = [] {
        Xlsx a;
#define TCECV_XLSX(f) a.f = library.function<decltype(::f)>(#f)
        TCECV_XLSX(workbook_new);
        TCECV_XLSX(workbook_add_worksheet);
        TCECV_XLSX(workbook_add_format);
        TCECV_XLSX(workbook_close);
        TCECV_XLSX(format_set_bold);
        TCECV_XLSX(format_set_align);
        TCECV_XLSX(format_set_num_format);
        TCECV_XLSX(worksheet_set_column);
        TCECV_XLSX(worksheet_write_number);
        TCECV_XLSX(worksheet_write_string);
        TCECV_XLSX(lxw_strerror);
#undef TCECV_XLSX
        return a;
    }();
    return api;
}

constexpr double kColTolerance = 1.5; // mm
constexpr double kRowTolerance = 1.0; // mm

// Sorts the values and opens a new cluster whenever a value lies more than tolerance past the
// first value of the current cluster, not past the previous value. With tolerance 1.5, the values
// 10, 11, 11.8 and 12 give the starts 10 and 11.8. Empty input gives no starts.
std::vector<double> clusterStarts(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> starts;
    for (double v : values)
        if (starts.empty() || v - starts.back() > tolerance) starts.push_back(v);
    return starts;
}

// Returns the index of the last start not above v: upper_bound finds the first start beyond v, and
// one step back is its cluster. The epsilon keeps a value a hair below its own start in that
// cluster. With starts 10 and 40, v = 41 gives 1. Values below the first start, and any value when
// starts is empty, give 0.
int clusterOf(const std::vector<double>& starts, double v)
{
    auto it = std::upper_bound(starts.begin(), starts.end(), v + 1e-9);
    return std::max(0, int(it - starts.begin()) - 1);
}

} // namespace

// Accepts an optional minus, an integer part that is either plain digits or groups of three
// separated by dots, a comma, and at least one decimal digit. Surrounding spaces are allowed. For
// "1.234,56" the dots are dropped and the comma becomes a point, giving 1234.56 with decimals 2.
// "1234" has no comma and returns false.
bool XlsxExporter::parseAmount(const QString& text, double& value, int& decimals)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(-?)(\\d{1,3}(?:\\.\\d{3})*|\\d+),(\\d+)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return false;
    QString digits = m.captured(2);
    digits.remove(u'.');
    bool ok = false;
    value = (digits + u'.' + m.captured(3)).toDouble(&ok);
    if (!m.captured(1).isEmpty()) value = -value;
    decimals = int(m.captured(3).size());
    return ok;
}

void XlsxExporter::write(const Document& doc, const QString& path)
{
    const Xlsx* lib = nullptr;
    try {
        // A load or lookup failure, which arrives as std::runtime_error, reaches the caller as
        // ReportError, like every other failure of this export.
        lib = &xlsx();
    } catch (const std::runtime_error& e) {
        throw ReportError(QString::fromUtf8(e.what()));
    }
    // The library writes the file by name: it gets the temporary one.
    OutputFile output(path);
    const QByteArray file = QFile::encodeName(output.writePath());
    lxw_workbook* wb = lib->workbook_new(file.constData());
    if (!wb) throw ReportError(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(output.target()));
    lxw_worksheet* ws = lib->workbook_add_worksheet(wb, "Relatorio");

    std::map<QString, lxw_format*> formats;
    // Formats are cached under a bold|alignment|number-format key, so each combination is added to
    // the workbook only once. Left alignment sets nothing and keeps the library default.
    auto format = [&](bool bold, HAlign align, const QString& num) {
        const QString key = QStringLiteral("%1|%2|%3").arg(bold).arg(int(align)).arg(num);
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        lxw_format* f = lib->workbook_add_format(wb);
        if (bold) lib->format_set_bold(f);
        if (align == HAlign::Right) lib->format_set_align(f, LXW_ALIGN_RIGHT);
        else if (align == HAlign::Center) lib->format_set_align(f, LXW_ALIGN_CENTER);
        if (!num.isEmpty()) lib->format_set_num_format(f, num.toUtf8().constData());
        formats.emplace(key, f);
        return f;
    };

    std::vector<double> xs;
    for (const Page& pg : doc.pages)
        for (const Primitive& p : pg.items)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty()) xs.push_back(p.x);
    const std::vector<double> cols = clusterStarts(xs, kColTolerance);
    for (size_t c = 0; c < cols.size(); ++c) {
        // Each column is as wide as the gap to the next column start, with 30 for the last column.
        // The width is divided by 1.9 and kept at 2 or more. Starts at 10 and 40 give 30 / 1.9 ≈
        // 15.8 for the first column.
        const double width = c + 1 < cols.size() ? cols[c + 1] - cols[c] : 30.0;
        lib->worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(2.0, width / 1.9), nullptr);
    }

    // Sheet row that receives the current page's first row. It grows by each page's row count, so
    // pages stack without overlapping.
    lxw_row_t rowBase = 0;
    for (const Page& pg : doc.pages) {
        std::vector<const Primitive*> texts;
        std::vector<double> ys;
        for (const Primitive& p : pg.items)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty()) {
                texts.push_back(&p);
                ys.push_back(p.y);
            }
        const std::vector<double> rows = clusterStarts(ys, kRowTolerance);
        // Texts falling in the same cell are joined left to right.
        std::map<std::pair<int, int>, std::vector<const Primitive*>> cells;
        for (const Primitive* p : texts) cells[{clusterOf(rows, p->y), clusterOf(cols, p->x)}].push_back(p);
        for (auto& [rc, list] : cells) {
            std::sort(list.begin(), list.end(), [](const Primitive* a, const Primitive* b) { return a->x < b->x; });
            const Primitive& first = *list.front();
            // A font index past the end of the document's font list falls back to a default
            // FontSpec.
            const FontSpec font = first.font < doc.fonts.size() ? doc.fonts[first.font] : FontSpec();
            const lxw_row_t row = rowBase + lxw_row_t(rc.first);
            const lxw_col_t col = lxw_col_t(rc.second);
            double number = 0;
            int decimals = 0;
            const bool single = list.size() == 1;
            // An amount such as "1.234,56" gets the number format "#,##0.00", with one zero for
            // each printed decimal. When the primitive carries its own number, that exact value
            // replaces the one parsed from the text.
            if (single && parseAmount(first.text, number, decimals)) {
                if (first.hasNumber) number = first.number;
                const QString num = decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0') : QStringLiteral("#,##0");
                lib->worksheet_write_number(ws, row, col, number, format(font.bold, first.align, num));
            } else if (single && first.hasNumber && first.number == std::floor(first.number)
                       && QString::number(qint64(first.number)) == first.text.trimmed()) {
                // Plain counts; padded codes such as "00123" stay text.
                lib->worksheet_write_number(ws, row, col, first.number, format(font.bold, first.align, QString()));
            } else {
                // Several texts in one cell, or a single text that is neither an amount nor a
                // plain count, are joined with spaces in x order and written as a string.
                QStringList parts;
                for (const Primitive* p : list) parts << p->text;
                lib->worksheet_write_string(ws, row, col, parts.join(u' ').toUtf8().constData(),
                                       format(font.bold, first.align, QString()));
            }
        }
        rowBase += lxw_row_t(rows.size());
    }
    // Closing writes the workbook to the temporary path. The output is committed to the target
    // only when closing succeeds.
    const lxw_error err = lib->workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(output.target(), QString::fromUtf8(lib->lxw_strerror(err))));
    output.commit();
}

} // namespace tcecv::report
