/*
 * Turns a laid-out Document into a PDF 1.4 file, writing objects straight as bytes through
 * PdfFile, which records each object's offset for the closing cross-reference table. Writer::run
 * first creates objects for every font and image the pages use (WinAnsi TrueType fonts with
 * measured widths, RGB images with a gray soft mask for alpha). It then builds and deflates page
 * content streams in parallel, 64 pages at a time, writes them in order, and finishes with one
 * shared resource dictionary, the page objects, the page tree, the catalog and the info
 * dictionary. PdfExporter::write wraps everything in a QSaveFile, so a failed export leaves any
 * earlier file as it was.
 */
#include "PdfExporter.h"
#include "PdfFontProgram.h"
#include "ReportError.h"
#include "TextMeasurer.h"
#include <QBuffer>
#include <QHash>
#include <QMap>
#include <QImage>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tcecv::report {

namespace {

// 72 points per inch over 25.4 mm per inch; document coordinates are in millimetres, and PDF's are
// in points.
constexpr double kPtPerMm = 72.0 / 25.4;

// Content streams are written straight as bytes: page after page of a long annex is mostly
// numbers, and going through a painter per glyph run was where PDF export spent its time.
class ContentStream {
public:
    // Prints at most two decimals and drops trailing zeros: 12.50 gives "12.5 " and 3.00 gives "3
    // ". Values under 0.005 in magnitude become 0, so nothing prints as "-0". Every number is
    // followed by a blank, so operators can be appended right after it.
    void num(double v)
    {
        char buf[32];
        if (std::abs(v) < 0.005) v = 0;
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        char* e = end;
        if (std::find(buf, e, '.') != e) {
            while (e[-1] == '0') --e;
            if (e[-1] == '.') --e;
        }
        m_out.append(buf, int(e - buf));
        m_out.append(' ');
    }
    void op(const char* text) { m_out.append(text); m_out.append('\n'); }
    void raw(const QByteArray& bytes) { m_out.append(bytes); }
    // Alpha is ignored; each channel is scaled to the 0-1 range PDF expects, so 0xff808080 gives
    // "0.5 0.5 0.5 rg".
    void color(quint32 rgba, bool stroke)
    {
        num(qRed(rgba) / 255.0);
        num(qGreen(rgba) / 255.0);
        num(qBlue(rgba) / 255.0);
        op(stroke ? "RG" : "rg");
    }
    QByteArray& bytes() { return m_out; }

private:
    QByteArray m_out;
};

// Unicode of WinAnsi codes 0x80-0x9F; 0 where the encoding defines none.
constexpr char16_t kWinAnsiHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                       0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// WIN1252 for the simple fonts' WinAnsiEncoding; anything outside it prints as "?".
char toWinAnsi(QChar c)
{
    const char16_t u = c.unicode();
    // Below 0x80, and from 0xA0 to 0xFF, WIN1252 matches Unicode code for code; only 0x80-0x9F
    // needs the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kWinAnsiHigh[i] == u && u != 0) return char(0x80 + i);
    return '?';
}

/// The character a WinAnsi code prints (a blank for the codes it leaves undefined).
QChar winAnsiChar(int code)
{
    // Other codes are returned as the same code point, because WinAnsi matches Latin-1 outside
    // 0x80-0x9F.
    if (code >= 0x80 && code < 0xA0) return QChar(kWinAnsiHigh[code - 0x80] ? kWinAnsiHigh[code - 0x80] : u' ');
    return QChar(char16_t(code));
}

/// The text as a PDF string in WinAnsi, and its advance in thousandths of an em.
QByteArray pdfString(const QString& text, const std::array<quint16, 256>& widths, int& advance)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('(');
    advance = 0;
    for (QChar c : text) {
        char b = toWinAnsi(c);
        // Line breaks print as blanks, since a Tj string draws on one line.
        if (b == '\r' || b == '\n') b = ' ';
        // Only codes 32-255 get widths from fontFor(), so any other byte adds nothing to the
        // advance.
        advance += widths[quint8(b)];
        // Parentheses and backslash are escaped because they delimit and escape PDF literal
        // strings; "a(b)" becomes "(a\(b\))".
        if (b == '(' || b == ')' || b == '\\') out.append('\\');
        out.append(b);
    }
    out.append(')');
    return out;
}

QByteArray deflate(const QByteArray& data, int level)
{
    QByteArray z = qCompress(data, level);
    return z.mid(4); // qCompress prefixes the length; the rest is a zlib stream
}

// Writes a PDF text string as hex UTF-16 with a byte order mark: each code unit becomes four
// uppercase hex digits, so "Ab" gives <FEFF00410062>.
QByteArray utf16Text(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text) out.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    out.append('>');
    return out;
}

class PdfFile {
public:
    // The second header line is a comment of bytes above 127, which by PDF convention marks the
    // file as binary for transfer tools.
    explicit PdfFile(QIODevice& out) : m_out(out) { write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }

    // Object numbers start at 1 and follow the order of reservation. The slot holds -1 until
    // begin() stores the object's byte offset, so objects may be written in any order after their
    // number is known.
    int reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    void begin(int id)
    {
        m_offsets[size_t(id - 1)] = m_pos;
        write(QByteArray::number(id) + " 0 obj\n");
    }
    void object(int id, const QByteArray& body)
    {
        begin(id);
        write(body);
        write("\nendobj\n");
    }
    void stream(int id, const QByteArray& dict, const QByteArray& data)
    {
        begin(id);
        write("<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
        write(data);
        write("\nendstream\nendobj\n");
    }
    // The table's first entry is the required free object 0. Every reserved number then gets a
    // ten-digit offset, in reservation order, which is why /Size is the count plus one.
    void finish(int root, int info)
    {
        const qint64 xref = m_pos;
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
        for (qint64 off : m_offsets) table += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        write(table);
        write("trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + " /Root " + ref(root) +
              " /Info " + ref(info) + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }
    static QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }
    bool ok() const { return m_ok; }

private:
    void write(const QByteArray& data)
    {
        // m_pos keeps counting even after a short write, so the offsets stay consistent. The
        // failure is only reported through ok(), which write() checks at the end.
        if (m_out.write(data) != data.size()) m_ok = false;
        m_pos += data.size();
    }

    QIODevice& m_out;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets;
    bool m_ok = true;
};

struct FontResource {
    int id = 0;
    QByteArray name;                  ///< resource name in the pages, "F0"…
    std::array<quint16, 256> widths{}; ///< advance per WinAnsi code, thousandths of an em
};

class Writer {
public:
    Writer(const Document& doc, PdfFile& pdf) : m_doc(doc), m_pdf(pdf) {}

    void run()
    {
        // Catalog, page tree and info get the lowest numbers up front; later objects refer to
        // them, but they are written last.
        const int catalog = m_pdf.reserve();
        const int pagesId = m_pdf.reserve();
        const int info = m_pdf.reserve();
        const double pw = m_doc.pageWidth * kPtPerMm, ph = m_doc.pageHeight * kPtPerMm;
        // A document with no pages still gets one blank page: pageContent() returns an empty
        // stream for an index past the document's pages.
        const int pageCount = std::max(1, m_doc.pageCount());
        registerResources();
        std::vector<int> pageIds;
        pageIds.reserve(size_t(pageCount));
        // Pages are independent once fonts and images have their objects: build and compress
        // them in parallel, a slice at a time so memory stays bounded, and write them in order.
        constexpr int kSlice = 64;
        std::vector<int> slice;
        for (int first = 0; first < pageCount; first += kSlice) {
            slice.clear();
            for (int i = first; i < std::min(pageCount, first + kSlice); ++i) slice.push_back(i);
            // blockingMapped returns the results in the slice's order, so pages 0-63, then 64-127,
            // and so on, are written in sequence. Only a slice's worth of compressed streams is
            // ever held at once.
            const QList<QByteArray> contents = QtConcurrent::blockingMapped<QList<QByteArray>>(
                slice, [this, ph](int page) { return deflate(pageContent(page, ph), 1); });
            for (const QByteArray& content : contents) {
                const int contentId = m_pdf.reserve();
                m_pdf.stream(contentId, " /Filter /FlateDecode", content);
                // The page object's number is reserved now, but the object itself is written only
                // after the shared resource dictionary exists, since it refers to it.
                const int pageId = m_pdf.reserve();
                pageIds.push_back(pageId);
                m_pages.push_back({pageId, contentId});
            }
        }
        // Resources are known only after every page was written: one shared dictionary.
        const int resources = m_pdf.reserve();
        QByteArray fonts, xobjects;
        for (const auto& [key, font] : m_fontObjects.asKeyValueRange()) fonts += " /" + font.name + " " + PdfFile::ref(font.id);
        // The names /Im<index> match the ones pageContent() emits for each document image index.
        for (const auto& [key, id] : m_imageObjects.asKeyValueRange()) xobjects += " /Im" + QByteArray::number(key) + " " + PdfFile::ref(id);
        m_pdf.object(resources, "<</ProcSet [/PDF /Text /ImageC] /Font <<" + fonts + ">> /XObject <<" + xobjects + ">>>>");
        QByteArray box = "[0 0 ";
        {
            // ContentStream's number format also serves the page size. An A4 page of 210 x 297 mm
            // becomes "[0 0 595.28 841.89]".
            ContentStream s;
            s.num(pw);
            s.num(ph);
            box += s.bytes().trimmed() + "]";
        }
        for (const auto& [pageId, contentId] : m_pages)
            m_pdf.object(pageId, "<</Type /Page /Parent " + PdfFile::ref(pagesId) + " /MediaBox " + box + " /Resources " +
                                     PdfFile::ref(resources) + " /Contents " + PdfFile::ref(contentId) + ">>");
        QByteArray kids;
        for (int id : pageIds) kids += PdfFile::ref(id) + " ";
        m_pdf.object(pagesId, "<</Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [" + kids.trimmed() + "]>>");
        m_pdf.object(catalog, "<</Type /Catalog /Pages " + PdfFile::ref(pagesId) + ">>");
        m_pdf.object(info, "<</Creator " + utf16Text(QStringLiteral("tcecv")) + " /Producer " + utf16Text(QStringLiteral("tcecv")) +
                               (m_doc.title.isEmpty() ? QByteArray() : " /Title " + utf16Text(m_doc.title)) + ">>");
        m_pdf.finish(catalog, info);
    }

private:
    // Every font and image the pages use gets its objects before any page is built, so that
    // building pages only reads shared state.
    void registerResources()
    {
        // Only fonts used by non-empty text, and images with a valid index, get objects, so unused
        // fonts are never measured or embedded.
        std::vector<char> fontUsed(m_doc.fonts.size(), 0), imageUsed(m_doc.images.size(), 0);
        for (const Page& page : m_doc.pages)
            for (const Primitive& p : page.items) {
                if (p.kind == PrimitiveKind::Text && p.font < fontUsed.size() && !p.text.isEmpty()) fontUsed[p.font] = 1;
                if (p.kind == PrimitiveKind::Image && p.image >= 0 && size_t(p.image) < imageUsed.size()) imageUsed[size_t(p.image)] = 1;
            }
        // m_byIndex maps each document font index to its PDF font and its size-specific metrics.
        // Entries stay null for unused fonts, which pageContent() then skips.
        m_byIndex.assign(m_doc.fonts.size(), {nullptr, nullptr});
        for (size_t i = 0; i < fontUsed.size(); ++i)
            if (fontUsed[i]) m_byIndex[i] = {&fontFor(m_doc.fonts[i]), &m_measurer.metrics(m_doc.fonts[i])};
        for (size_t i = 0; i < imageUsed.size(); ++i)
            if (imageUsed[i]) imageFor(int(i));
    }

    const FontResource& fontFor(const FontSpec& spec)
    {
        // Size and underline are not part of the key: one PDF font per family, weight and slant
        // serves every size, because the Tf operator scales it.
        const QString key = spec.family + QLatin1String(spec.bold ? "|b" : "|") + QLatin1String(spec.italic ? "i" : "");
        auto it = m_fontObjects.find(key);
        if (it != m_fontObjects.end()) return *it;
        FontSpec ref = spec;
        // At 72 pt one em is 25.4 mm. Multiplying a width in mm by 1000/25.4 therefore gives
        // thousandths of an em: a glyph 12.7 mm wide gives 500.
        ref.sizePt = 72; // 1 pt of font size = 1/72 in: widths read straight in thousandths of an em
        ref.underline = false;
        const TextMeasurer::Metrics& m = m_measurer.metrics(ref);
        const PdfFontProgram program = PdfFontProgram::of(TextMeasurer::qfont(ref));
        const double toEm = 1000.0 / 25.4; // millimetres at 72 pt → thousandths of an em
        QByteArray widths;
        FontResource res;
        for (int code = 32; code <= 255; ++code) {
            res.widths[size_t(code)] = quint16(qRound(m.width(QString(winAnsiChar(code))) * toEm));
            widths += QByteArray::number(res.widths[size_t(code)]) + ' ';
        }
        // Resource names count up as fonts are created: F0, F1 and so on.
        res.name = "F" + QByteArray::number(m_fontObjects.size());
        // Without a PostScript name, the base name is "Font" plus the resource name, such as
        // FontF0.
        const QByteArray baseName = program.postscriptName.isEmpty() ? QByteArray("Font") + res.name : program.postscriptName;
        QByteArray fontFile;
        // The font program is embedded, as FontFile2, only when one was found. /Length1 gives its
        // size before compression.
        if (!program.data.isEmpty()) {
            const int fileId = m_pdf.reserve();
            m_pdf.stream(fileId, " /Filter /FlateDecode /Length1 " + QByteArray::number(program.data.size()), deflate(program.data, 6));
            fontFile = " /FontFile2 " + PdfFile::ref(fileId);
        }
        const int descriptor = m_pdf.reserve();
        // In the descriptor flags, 32 marks a non-symbolic font that uses the standard Latin
        // character set, and 64 marks an italic font.
        int flags = 32; // non-symbolic
        if (spec.italic) flags |= 64;
        m_pdf.object(descriptor, "<</Type /FontDescriptor /FontName /" + baseName + " /Flags " + QByteArray::number(flags) +
                                     " /FontBBox [" + program.bbox + "] /ItalicAngle " + QByteArray::number(spec.italic ? -12 : 0) +
                                     " /Ascent " + QByteArray::number(program.ascent) + " /Descent " +
                                     QByteArray::number(program.descent) + " /CapHeight " + QByteArray::number(program.capHeight) +
                                     " /StemV " + QByteArray::number(spec.bold ? 120 : 80) + fontFile + ">>");
        res.id = m_pdf.reserve();
        m_pdf.object(res.id, "<</Type /Font /Subtype /TrueType /BaseFont /" + baseName +
                                 " /FirstChar 32 /LastChar 255 /Widths [" + widths.trimmed() +
                                 "] /Encoding /WinAnsiEncoding /FontDescriptor " + PdfFile::ref(descriptor) + ">>");
        return *m_fontObjects.insert(key, res);
    }

    int imageFor(int index)
    {
        auto it = m_imageObjects.find(index);
        if (it != m_imageObjects.end()) return *it;
        QImage img = QImage::fromData(m_doc.images[size_t(index)]);
        // An image that cannot be decoded becomes one white pixel, so its /Im name is still
        // defined.
        if (img.isNull()) img = QImage(1, 1, QImage::Format_RGB888), img.fill(Qt::white);
        const bool alpha = img.hasAlphaChannel();
        const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(rgb.width() * rgb.height() * 3);
        // Rows are copied width*3 bytes at a time because QImage pads each scanline to a multiple
        // of 4 bytes. The PDF image needs the rows packed.
        for (int y = 0; y < rgb.height(); ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        QByteArray smask;
        // DeviceRGB carries no alpha, so transparency goes in a separate 8-bit gray image linked
        // as /SMask.
        if (alpha) {
            const QImage a = img.convertToFormat(QImage::Format_ARGB32);
            QByteArray mask;
            mask.reserve(a.width() * a.height());
            for (int y = 0; y < a.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) mask.append(char(qAlpha(line[x])));
            }
            const int maskId = m_pdf.reserve();
            m_pdf.stream(maskId, " /Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) + " /Height " +
                                     QByteArray::number(a.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                         deflate(mask, 6));
            smask = " /SMask " + PdfFile::ref(maskId);
        }
        const int id = m_pdf.reserve();
        m_pdf.stream(id, " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                             QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" + smask,
                     deflate(pixels, 6));
        m_imageObjects.insert(index, id);
        return id;
    }

    QByteArray pageContent(int page, double ph)
    {
        ContentStream s;
        if (page >= m_doc.pageCount()) return s.bytes();
        // Line cap style 2 extends each stroke by half the line width past its ends.
        s.op("2 J");
        // The starting values match PDF's default black fill and stroke, so the first black item
        // emits no color operator. A width of -1 forces the first setWidth() to write one.
        quint32 fillColor = 0xff000000, strokeColor = 0xff000000;
        double lineWidth = -1;
        auto setFill = [&](quint32 c) {
            if (c != fillColor) s.color(c, false), fillColor = c;
        };
        auto setStroke = [&](quint32 c) {
            if (c != strokeColor) s.color(c, true), strokeColor = c;
        };
        auto setWidth = [&](double penPt) {
            // Strokes are never thinner than 0.5 pt.
            const double w = std::max(penPt, 0.5);
            if (w != lineWidth) s.num(w), s.op("w"), lineWidth = w;
        };
        for (const Primitive& p : m_doc.pages[size_t(page)].items) {
            switch (p.kind) {
            case PrimitiveKind::Text: {
                if (p.font >= m_doc.fonts.size() || p.text.isEmpty()) break;
                const FontSpec& spec = m_doc.fonts[p.font];
                const auto [fontPtr, metricsPtr] = m_byIndex[p.font];
                if (!fontPtr) break;
                const FontResource& font = *fontPtr;
                const TextMeasurer::Metrics& m = *metricsPtr;
                // Placed with the widths the viewer draws with, so right-aligned amounts line up.
                int advance = 0;
                const QByteArray bytes = pdfString(p.text, font.widths, advance);
                // The advance is in thousandths of an em: times the size gives points, and
                // dividing by kPtPerMm gives mm. At 10 pt, an advance of 2500 is 25 pt, about 8.82
                // mm.
                const double w = advance * spec.sizePt / 1000.0 / kPtPerMm;
                double x = p.x;
                if (p.align == HAlign::Right) x = p.x + p.w - w;
                else if (p.align == HAlign::Center) x = p.x + (p.w - w) / 2;
                // PDF's y axis grows upward from the bottom edge, while document y grows downward
                // from the top. The text's top plus the font's ascent is converted and taken from
                // the page height.
                const double baseline = ph - (p.y + m.ascent()) * kPtPerMm;
                setFill(p.color);
                s.raw("BT /" + font.name + ' ');
                s.num(spec.sizePt);
                s.raw("Tf ");
                s.num(x * kPtPerMm);
                s.num(baseline);
                s.raw("Td ");
                s.raw(bytes);
                s.op(" Tj ET");
                // The underline is drawn as a stroke 0.12 em below the baseline, 0.06 em thick,
                // spanning the same width used for alignment.
                if (spec.underline) {
                    setStroke(p.color);
                    setWidth(spec.sizePt * 0.06);
                    s.num(x * kPtPerMm);
                    s.num(baseline - spec.sizePt * 0.12);
                    s.raw("m ");
                    s.num((x + w) * kPtPerMm);
                    s.num(baseline - spec.sizePt * 0.12);
                    s.op("l S");
                }
                break;
            }
            case PrimitiveKind::Line:
                setStroke(p.color);
                setWidth(p.penWidthPt);
                s.num(p.x * kPtPerMm);
                // Flipped like the text: the document point (x, y) maps to (x pt, page height
                // minus y pt).
                s.num(ph - p.y * kPtPerMm);
                s.raw("m ");
                s.num((p.x + p.w) * kPtPerMm);
                s.num(ph - (p.y + p.h) * kPtPerMm);
                s.op("l S");
                break;
            case PrimitiveKind::Rect: {
                if (!p.filled && !p.outlined) break;
                if (p.filled) setFill(p.fill);
                if (p.outlined) setStroke(p.color), setWidth(p.penWidthPt);
                s.num(p.x * kPtPerMm);
                // The re operator takes the lower-left corner, which in flipped coordinates is the
                // rectangle's bottom edge, y + h.
                s.num(ph - (p.y + p.h) * kPtPerMm);
                s.num(p.w * kPtPerMm);
                s.num(p.h * kPtPerMm);
                s.op(p.filled && p.outlined ? "re B" : p.filled ? "re f" : "re S");
                break;
            }
            case PrimitiveKind::Image: {
                if (p.image < 0 || size_t(p.image) >= m_doc.images.size()) break;
                // The cm matrix scales the image's unit square to w x h points and moves it to the
                // lower-left corner. q and Q keep that matrix from affecting later items.
                s.op("q");
                s.num(p.w * kPtPerMm);
                s.raw("0 0 ");
                s.num(p.h * kPtPerMm);
                s.num(p.x * kPtPerMm);
                s.num(ph - (p.y + p.h) * kPtPerMm);
                s.raw("cm /Im" + QByteArray::number(p.image));
                s.op(" Do Q");
                break;
            }
            }
        }
        return s.bytes();
    }

    const Document& m_doc;
    PdfFile& m_pdf;
    TextMeasurer m_measurer;
    QMap<QString, FontResource> m_fontObjects;
    QMap<int, int> m_imageObjects;
    std::vector<std::pair<const FontResource*, const TextMeasurer::Metrics*>> m_byIndex; ///< per document font
    std::vector<std::pair<int, int>> m_pages;
};

} // namespace

void PdfExporter::write(const Document& doc, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(). If run()
    // throws, the file is destroyed uncommitted and the earlier file is kept.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(path));
    PdfFile pdf(file);
    Writer(doc, pdf).run();
    // A short write anywhere in the PDF, or a failed final rename, both produce the same error.
    if (!pdf.ok() || !file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

} // namespace tcecv::report
