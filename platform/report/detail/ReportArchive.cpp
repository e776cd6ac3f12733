/*
 * Saves a laid-out Document as a QDataStream archive and reads it back. The writer puts a magic
 * number and a version first, then the page size, zoom and title, then count-prefixed lists of
 * fonts, images and pages with their primitives. load must read every field in exactly that order
 * and with the same types. Loading throws ReportError on a wrong header, an implausible count, an
 * out-of-range kind, alignment, font or image index, or a stream error.
 */
#include "ReportArchive.h"
#include "OutputFile.h"
#include "ReportError.h"
#include <QDataStream>
#include <QFile>

namespace tcecv::report {

namespace {
constexpr quint32 kMagic = 0x54435241; // "TCRA"
constexpr quint16 kVersion = 1;
} // namespace

void ReportArchive::save(const Document& doc, const QString& path)
{
    OutputFile file(path);
    QDataStream s(&file.device());
    // The stream version is fixed, so every archive is written and read with one encoding.
    s.setVersion(QDataStream::Qt_6_0);
    s << kMagic << kVersion << doc.pageWidth << doc.pageHeight << qint32(doc.zoom) << doc.title;
    s << quint32(doc.fonts.size());
    for (const FontSpec& fs : doc.fonts) s << fs.family << fs.sizePt << fs.bold << fs.italic << fs.underline;
    s << quint32(doc.images.size());
    for (const QByteArray& img : doc.images) s << img;
    s << quint32(doc.pages.size());
    for (const Page& pg : doc.pages) {
        // Each page carries its own item count before its primitives; load reads it through
        // count().
        s << quint32(pg.items.size());
        for (const Primitive& p : pg.items)
            s << quint8(p.kind) << quint8(p.align) << p.filled << p.outlined << p.hasNumber << p.font << p.image
              << p.color << p.fill << p.x << p.y << p.w << p.h << p.penWidthPt << p.number << p.text << p.source;
    }
    // A failed write is reported by commit(), with its reason.
    file.commit();
}

Document ReportArchive::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    const QString bad = QStringLiteral("O arquivo \"%1\" não é um arquivo de relatório válido.").arg(path);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    // Only an exact match of both magic and version is accepted. A file of another version is
    // rejected rather than read with a different field layout.
    if (magic != kMagic || version != kVersion) throw ReportError(bad);
    Document doc;
    qint32 zoom = 0;
    s >> doc.pageWidth >> doc.pageHeight >> zoom >> doc.title;
    // Any stored zoom other than Default becomes PageWidth, so an unknown number still gives a
    // valid enum value.
    doc.zoom = zoom == int(PreviewZoom::Default) ? PreviewZoom::Default : PreviewZoom::PageWidth;
    // Reads one list length. It checks the stream status first, so a truncated file stops here.
    // Counts above ten million are refused, so a corrupt length cannot drive a huge reserve or
    // loop.
    auto count = [&]() {
        quint32 n = 0;
        s >> n;
        if (s.status() != QDataStream::Ok || n > 10'000'000) throw ReportError(bad);
        return n;
    };
    for (quint32 i = 0, n = count(); i < n; ++i) {
        FontSpec fs;
        s >> fs.family >> fs.sizePt >> fs.bold >> fs.italic >> fs.underline;
        doc.fonts.push_back(fs);
    }
    for (quint32 i = 0, n = count(); i < n; ++i) {
        QByteArray img;
        s >> img;
        doc.images.push_back(img);
    }
    for (quint32 i = 0, n = count(); i < n; ++i) {
        Page pg;
        const quint32 m = count();
        pg.items.reserve(m);
        for (quint32 j = 0; j < m; ++j) {
            Primitive p;
            quint8 kind = 0, align = 0;
            s >> kind >> align >> p.filled >> p.outlined >> p.hasNumber >> p.font >> p.image >> p.color >> p.fill >> p.x
                >> p.y >> p.w >> p.h >> p.penWidthPt >> p.number >> p.text >> p.source;
            // Kind and alignment are range-checked against the last enumerators before they are
            // converted to the enums.
            if (kind > quint8(PrimitiveKind::Image) || align > quint8(HAlign::Right)) throw ReportError(bad);
            p.kind = PrimitiveKind(kind);
            p.align = HAlign(align);
            // A text primitive must name a font that has already been read. Fonts come before
            // pages in the file, so doc.fonts is complete at this point.
            if (p.font >= doc.fonts.size() && p.kind == PrimitiveKind::Text) throw ReportError(bad);
            if (p.image >= qint32(doc.images.size())) throw ReportError(bad);
            pg.items.push_back(std::move(p));
        }
        doc.pages.push_back(std::move(pg));
    }
    // Reads of primitives only set the stream status, so this final check catches a file that
    // ended partway through a page.
    if (s.status() != QDataStream::Ok) throw ReportError(bad);
    return doc;
}

} // namespace tcecv::report
