/*
 * Writes a report as one XHTML 1.0 Strict file per page. Each file places the page's primitives
 * absolutely, in millimetres, inside a white page box, under a bar that links to the previous and
 * next page files. write works out every page file name first, so each page can link to its
 * neighbours. It then writes and finishes the pages one at a time through OutputFileSet, checking
 * for cancellation before each page, and returns what commit gives.
 */
#include "XhtmlExporter.h"
#include "Cancellation.h"
#include "OutputFileSet.h"
#include "PageFiles.h"
#include "ReportError.h"
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace tcecv::report {

namespace {

QString mm(double v)
{
    // Writes a CSS length in millimetres with two decimals, so 3 becomes "3.00mm".
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString css(quint32 argb)
{
    // Keeps the low 24 bits and pads them to six hex digits, so 0xff0000ff gives "#0000ff".
    return QStringLiteral("#%1").arg(argb & 0xffffff, 6, 16, QChar(u'0'));
}

QString link(const QString& file, const char* label)
{
    const QString text = QString::fromLatin1(label).toHtmlEscaped();
    // With no neighbour file, such as on the first or last page, the label stays as plain text and
    // is not a link.
    if (file.isEmpty()) return QStringLiteral("<span>%1</span>").arg(text);
    // Only the file name goes into the href, with the path removed, and it is escaped like the
    // label.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QFileInfo(file).fileName().toHtmlEscaped(), text);
}

} // namespace

QString XhtmlExporter::pageXhtml(const Document& doc, int page, const QString& prevFile, const QString& nextFile)
{
    QString h;
    h += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pt-BR\" lang=\"pt-BR\">\n<head>\n"
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n");
    // Page numbers in the title start at 1.
    h += QStringLiteral("<title>%1 - %2</title>\n").arg(doc.title.toHtmlEscaped()).arg(page + 1);
    // In this style, white-space:pre keeps runs of blanks inside texts, and line-height:1 ties a
    // line's height to the font size.
    h += QStringLiteral("<style type=\"text/css\">\nbody{margin:0;background:#ccc}"
                        ".nav{padding:4px;font-family:sans-serif}"
                        ".page{position:relative;background:#fff;overflow:hidden;margin:4px}"
                        ".t{position:absolute;white-space:pre;line-height:1}\n</style>\n</head>\n<body>\n");
    h += QStringLiteral("<div class=\"nav\">%1 %2</div>\n").arg(link(prevFile, "<<"), link(nextFile, ">>"));
    h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(doc.pageWidth), mm(doc.pageHeight));
    for (const Primitive& p : doc.pages[size_t(page)].items) {
        switch (p.kind) {
        case PrimitiveKind::Text: {
            if (p.text.isEmpty()) break;
            // A font index outside the document's list falls back to a default FontSpec instead of
            // failing.
            const FontSpec f = p.font < doc.fonts.size() ? doc.fonts[p.font] : FontSpec();
            const char* align = p.align == HAlign::Right ? "right" : p.align == HAlign::Center ? "center" : "left";
            // The family and the text are both HTML-escaped, and the size stays in points, as
            // FontSpec gives it.
            h += QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;width:%3;height:%4;font-family:'%5',sans-serif;"
                                "font-size:%6pt;%7%8text-align:%9;color:%10\">%11</div>\n")
                     .arg(mm(p.x), mm(p.y), mm(p.w), mm(p.h), f.family.toHtmlEscaped())
                     .arg(f.sizePt)
                     .arg(f.bold ? QStringLiteral("font-weight:bold;") : QString(),
                          f.italic ? QStringLiteral("font-style:italic;") : QString(), QString::fromLatin1(align),
                          css(p.color), p.text.toHtmlEscaped());
            break;
        }
        case PrimitiveKind::Line: {
            const QString border = QStringLiteral("%1pt solid %2").arg(p.penWidthPt).arg(css(p.color));
            // A line of zero height is horizontal and drawn as a top border across its width. Any
            // other line is drawn as a left border down its height, and its width is ignored.
            if (p.h == 0)
                h += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;height:0;border-top:%4\"></div>\n")
                         .arg(mm(p.x), mm(p.y), mm(p.w), border);
            else
                h += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:0;height:%3;border-left:%4\"></div>\n")
                         .arg(mm(p.x), mm(p.y), mm(p.h), border);
            break;
        }
        case PrimitiveKind::Rect:
            // border-box keeps the outline inside the rectangle's size instead of adding the pen
            // width around it.
            h += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;height:%4;box-sizing:border-box;%5%6\"></div>\n")
                     .arg(mm(p.x), mm(p.y), mm(p.w), mm(p.h),
                          p.filled ? QStringLiteral("background:%1;").arg(css(p.fill)) : QString(),
                          p.outlined ? QStringLiteral("border:%1pt solid %2;").arg(p.penWidthPt).arg(css(p.color)) : QString());
            break;
        case PrimitiveKind::Image: {
            // An image index outside the document's list draws nothing.
            if (p.image < 0 || size_t(p.image) >= doc.images.size()) break;
            // Each picture is re-encoded as an 8-bit indexed PNG and embedded as base64 data, so a
            // page file needs no other file for its pictures. A picture drawn on several pages is
            // encoded again for each one.
            const QImage img = QImage::fromData(doc.images[size_t(p.image)]).convertToFormat(QImage::Format_Indexed8);
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            h += QStringLiteral("<img alt=\"\" src=\"data:image/png;base64,%1\" style=\"position:absolute;left:%2;top:%3;width:%4;height:%5\" />\n")
                     .arg(QString::fromLatin1(png.toBase64()), mm(p.x), mm(p.y), mm(p.w), mm(p.h));
            break;
        }
        }
    }
    h += QStringLiteral("</div>\n</body>\n</html>\n");
    return h;
}

QStringList XhtmlExporter::write(const Document& doc, const QString& path)
{
    QStringList names;
    // All names are known before any file is written, so page i can link to page i + 1 before that
    // page exists.
    for (int i = 0; i < doc.pageCount(); ++i) names << pageFileName(path, i);
    OutputFileSet files(path, doc.pageCount());
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Cancellation is checked before each page, so a requested stop takes effect between
        // pages, never in the middle of one.
        Cancellation::check();
        files.page(i).device().write(
            pageXhtml(doc, i, i > 0 ? names[i - 1] : QString(), i + 1 < names.size() ? names[i + 1] : QString()).toUtf8());
        files.finish(i);
    }
    return files.commit();
}

} // namespace tcecv::report
