/*
 * Writes a Document as a PDF 1.4 file. PdfFile appends numbered objects to the output device,
 * records each object's byte offset, and ends with the cross-reference table and trailer. Writer
 * drives it: one TrueType font object per encoder font resource, one image XObject per image the
 * pages use, the deflated content streams from PdfPageEncoder, a shared resource dictionary, then
 * the page tree, catalog and info. reserve hands out ids before an object's body is known, so
 * objects can be written in any order, but every reserved id has to be written before finish.
 */
#include "PdfExporter.h"
#include "FontFace.h"
#include "PdfFontProgram.h"
#include "PictureDecoder.h"
#include "PdfSyntax.h"
#include "ReportError.h"
#include "RenderCache.h"
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include "OutputFile.h"
#include <algorithm>

namespace tcecv::report {

namespace {

using pdf::ContentStream;
using pdf::kPtPerMm;
using pdf::deflate;
using pdf::utf16Text;

// Every character the pages can show: text is written in WinAnsi.
QString winAnsiRepertoire()
{
    // Covers codes 32 to 255, the 224 codes the font objects declare through FirstChar and
    // LastChar.
    QString all;
    for (int code = 32; code <= 255; ++code) all += pdf::winAnsiChar(code);
    return all;
}

class PdfFile {
public:
    // All object offsets count from this header, which is written as soon as the file is opened.
    explicit PdfFile(QIODevice& out) : m_out(out) { write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }

    int reserve()
    {
        // Ids are 1-based and sequential: the first reserve returns 1, and its slot holds -1 until
        // begin records where the object starts.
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
    void finish(int root, int info)
    {
        const qint64 xref = m_pos;
        // Entry 0 is the free-list head, so with three objects the table reads 0 4 and lists four
        // entries.
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
        // Each entry is a ten-digit offset, listed in reserve order, which is also id order.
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
        // A short write only clears m_ok; m_pos still advances by the full size, so later offsets
        // stay as computed.
        if (m_out.write(data) != data.size()) m_ok = false;
        m_pos += data.size();
    }

    QIODevice& m_out;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets;
    bool m_ok = true;
};

class Writer {
public:
    Writer(const Document& doc, PdfFile& pdf, PdfPageEncoder& pages) : m_doc(doc), m_pdf(pdf), m_pages(pages) {}

    void run()
    {
        // Reserved first, these are always objects 1, 2 and 3.
        const int catalog = m_pdf.reserve();
        const int pagesId = m_pdf.reserve();
        const int info = m_pdf.reserve();
        const double pw = m_doc.pageWidth * kPtPerMm, ph = m_doc.pageHeight * kPtPerMm;
        // A document with no pages still gets one page, and the encoder returns an empty deflated
        // stream as its content.
        const int pageCount = std::max(1, m_doc.pageCount());
        QByteArray fonts, xobjects;
        // Font and image objects are written before the pages because the shared resource
        // dictionary needs their ids; the names are the encoder's F names and Im plus the image
        // index, as the content streams use them.
        for (const PdfPageEncoder::FontResource& font : m_pages.fonts())
            fonts += " /" + font.name + " " + PdfFile::ref(fontObject(font));
        for (int image : m_pages.images())
            xobjects += " /Im" + QByteArray::number(image) + " " + PdfFile::ref(imageObject(image));
        std::vector<std::pair<int, int>> pageObjects;
        for (int page = 0; page < pageCount; ++page) {
            const int contentId = m_pdf.reserve();
            m_pdf.stream(contentId, " /Filter /FlateDecode", m_pages.content(page));
            // The page object's id is reserved now, but its body has to wait for the resource id.
            pageObjects.push_back({m_pdf.reserve(), contentId});
        }
        const int resources = m_pdf.reserve();
        m_pdf.object(resources, "<</ProcSet [/PDF /Text /ImageC] /Font <<" + fonts + ">> /XObject <<" + xobjects + ">>>>");
        QByteArray box = "[0 0 ";
        {
            ContentStream s;
            s.num(pw);
            s.num(ph);
            // ContentStream formats the page size, so the box uses the same number syntax as the
            // page content.
            box += s.bytes().trimmed() + "]";
        }
        QByteArray kids;
        for (const auto& [pageId, contentId] : pageObjects) {
            m_pdf.object(pageId, "<</Type /Page /Parent " + PdfFile::ref(pagesId) + " /MediaBox " + box + " /Resources " +
                                     PdfFile::ref(resources) + " /Contents " + PdfFile::ref(contentId) + ">>");
            kids += PdfFile::ref(pageId) + " ";
        }
        m_pdf.object(pagesId, "<</Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [" + kids.trimmed() + "]>>");
        m_pdf.object(catalog, "<</Type /Catalog /Pages " + PdfFile::ref(pagesId) + ">>");
        m_pdf.object(info, "<</Creator " + utf16Text(QStringLiteral("tcecv")) + " /Producer " + utf16Text(QStringLiteral("tcecv")) +
                               (m_doc.title.isEmpty() ? QByteArray() : " /Title " + utf16Text(m_doc.title)) + ">>");
        m_pdf.finish(catalog, info);
    }

private:
    int fontObject(const PdfPageEncoder::FontResource& font)
    {
        const FontSpec& spec = font.spec;
        // The embedded subset covers the whole WinAnsi range, not only the characters that appear
        // on the pages.
        const PdfFontProgram program = PdfFontProgram::packedOf(*FontFace::of(spec), winAnsiRepertoire());
        QByteArray widths;
        // The widths are the encoder's own table, the same one pageContent used to place aligned
        // text, so the viewer's advances match the placement.
        for (int code = 32; code <= 255; ++code) widths += QByteArray::number(font.widths[size_t(code)]) + ' ';
        // When the font gives no name, the resource name is used instead: resource F0 becomes
        // FontF0.
        const QByteArray baseName = program.postscriptName.isEmpty() ? QByteArray("Font") + font.name : program.postscriptName;
        QByteArray fontFile;
        // There is no font file when the program is empty, for example for a font without TrueType
        // outlines; the font is then referenced by name only.
        if (!program.packed.isEmpty()) {
            const int fileId = m_pdf.reserve();
            m_pdf.stream(fileId, " /Filter /FlateDecode /Length1 " + QByteArray::number(program.unpackedSize), program.packed);
            fontFile = " /FontFile2 " + PdfFile::ref(fileId);
        }
        const int descriptor = m_pdf.reserve();
        // Flags, ItalicAngle and StemV are fixed values picked from the spec's italic and bold
        // settings, not read from the font.
        int flags = 32; // non-symbolic
        if (spec.italic) flags |= 64;
        m_pdf.object(descriptor, "<</Type /FontDescriptor /FontName /" + baseName + " /Flags " + QByteArray::number(flags) +
                                     " /FontBBox [" + program.bbox + "] /ItalicAngle " + QByteArray::number(spec.italic ? -12 : 0) +
                                     " /Ascent " + QByteArray::number(program.ascent) + " /Descent " +
                                     QByteArray::number(program.descent) + " /CapHeight " + QByteArray::number(program.capHeight) +
                                     " /StemV " + QByteArray::number(spec.bold ? 120 : 80) + fontFile + ">>");
        const int id = m_pdf.reserve();
        m_pdf.object(id, "<</Type /Font /Subtype /TrueType /BaseFont /" + baseName + " /FirstChar 32 /LastChar 255 /Widths [" +
                             widths.trimmed() + "] /Encoding /WinAnsiEncoding /FontDescriptor " + PdfFile::ref(descriptor) + ">>");
        return id;
    }

    // The picture as PDF wants it: RGB samples and, when it has transparency, a gray mask, both
    // deflated. The same picture (the emblem) prints on every report: it is decoded once and kept.
    struct ImageSamples {
        qint32 width = 1, height = 1;
        QByteArray rgb, mask;
    };

    static ImageSamples samplesOf(const QByteArray& encoded)
    {
        PictureDecoder::Samples decoded = PictureDecoder::decode(encoded);
        if (decoded.width <= 0 || decoded.height <= 0) decoded = {1, 1, QByteArray(3, char(0xff)), {}}; // unreadable: a white dot
        ImageSamples out;
        out.width = decoded.width;
        out.height = decoded.height;
        // Both sample arrays are deflated at level 1; the mask exists only when the decoder
        // returned alpha.
        out.rgb = deflate(decoded.rgb, 1);
        if (!decoded.alpha.isEmpty()) out.mask = deflate(decoded.alpha, 1);
        return out;
    }

    static ImageSamples cachedSamplesOf(const QByteArray& encoded)
    {
        // The cache entry is keyed by an MD5 of the encoded bytes behind a fixed prefix, so
        // identical pictures share one entry.
        const QByteArray key = QCryptographicHash::hash("pdf-image-2|" + encoded, QCryptographicHash::Md5).toHex();
        const QByteArray stored = RenderCache::get(QStringLiteral("image-") + QString::fromLatin1(key) + QStringLiteral(".bin"), [&] {
            const ImageSamples made = samplesOf(encoded);
            QByteArray bytes;
            QDataStream s(&bytes, QIODevice::WriteOnly);
            // Serialized as width, height, rgb, mask; the read below uses the same order.
            s << made.width << made.height << made.rgb << made.mask;
            return bytes;
        });
        ImageSamples out;
        QDataStream s(stored);
        s >> out.width >> out.height >> out.rgb >> out.mask;
        // An entry that does not read back as a valid picture is ignored, and the samples are made
        // again from the encoded bytes.
        if (s.status() != QDataStream::Ok || out.width <= 0 || out.height <= 0 || out.rgb.isEmpty()) return samplesOf(encoded);
        return out;
    }

    int imageObject(int index)
    {
        const ImageSamples img = cachedSamplesOf(m_doc.images[size_t(index)]);
        const QByteArray size = " /Width " + QByteArray::number(img.width) + " /Height " + QByteArray::number(img.height);
        QByteArray smask;
        if (!img.mask.isEmpty()) {
            // The mask is written first so the image dictionary can name it in SMask; both use the
            // same size entries.
            const int maskId = m_pdf.reserve();
            m_pdf.stream(maskId, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                         img.mask);
            smask = " /SMask " + PdfFile::ref(maskId);
        }
        const int id = m_pdf.reserve();
        m_pdf.stream(id, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" + smask,
                     img.rgb);
        return id;
    }

    const Document& m_doc;
    PdfFile& m_pdf;
    PdfPageEncoder& m_pages;
};

} // namespace

void PdfExporter::write(const Document& doc, const QString& path, PdfPageEncoder* encoded)
{
    PdfPageEncoder own;
    // The caller's encoder may already hold the pages the layout closed; a local encoder starts
    // empty.
    PdfPageEncoder& pages = encoded ? *encoded : own;
    // Pages the layout did not hand over (all of them, without an encoder) are encoded now, in parallel.
    for (int page = pages.pageCount(); page < doc.pageCount(); ++page) pages.encode(doc, page);
    OutputFile file(path);
    PdfFile pdf(file.device());
    // run writes the whole file through PdfFile before commit is called.
    Writer(doc, pdf, pages).run();
    // A short write is reported by commit(), with its reason.
    file.commit();
}

} // namespace tcecv::report
