#pragma once
#include "ReportModel.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace tcecv::report {

enum class PrimitiveKind : quint8 { Text, Line, Rect, Image };

/// One printed element of a page, in millimetres from the page's top-left corner.
/// Text: one line in the box (x, y, w, h) with its alignment. Line: from (x, y) to (x + w, y + h).
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    HAlign align = HAlign::Left;
    bool filled = false;
    bool outlined = false;
    bool pageNumberPattern = false; ///< text holds "%1" for the page number until placed
    bool hasNumber = false;         ///< text shows `number` (spreadsheets store the number)
    quint16 font = 0;               ///< index into Document::fonts
    qint32 image = -1;              ///< index into Document::images
    quint32 color = 0xff000000;
    quint32 fill = 0xffffffff;
    double x = 0, y = 0, w = 0, h = 0;
    double penWidthPt = 0.5;
    double number = 0;
    QString text;
    QString source; ///< name of the component that printed it
};

struct Page {
    std::vector<Primitive> items;
};

/// Device-independent laid-out report: what every renderer draws.
class Document {
public:
    double pageWidth = 215.9;
    double pageHeight = 279.4;
    PreviewZoom zoom = PreviewZoom::PageWidth;
    QString title;
    std::vector<FontSpec> fonts;
    std::vector<QByteArray> images; ///< encoded pictures
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    quint16 fontIndex(const FontSpec& font);
    qint32 imageIndex(const QByteArray& data);

    /// Texts of a page in reading order (top to bottom, left to right); for tests and text devices.
    QStringList pageTexts(int page) const;
    /// First text primitive printed by a component on a page, or null.
    const Primitive* findBySource(int page, const QString& source) const;
    /// All text primitives printed by a component on a page.
    std::vector<const Primitive*> allBySource(int page, const QString& source) const;
    /// First text primitive with exactly this text on a page, or null.
    const Primitive* findText(int page, const QString& text) const;

private:
    QHash<QByteArray, qint32> m_imageIndex;
};

} // namespace tcecv::report
