/*
 * Decodes the pictures that are not PNG through QImage. It copies the rows into packed RGB and,
 * only when the picture has an alpha channel, into a separate alpha plane.
 */
#include "PictureDecoder.h"
#include <QImage>

namespace tcecv::report {

PictureDecoder::Samples PictureDecoder::decodeOther(const QByteArray &encoded)
{
    const QImage img = QImage::fromData(encoded);
    Samples out;
    if (img.isNull())
        return out;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    out.width = rgb.width();
    out.height = rgb.height();
    out.rgb.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        out.rgb.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    if (img.hasAlphaChannel()) {
        // ARGB32 gives one QRgb per pixel, and qAlpha takes the alpha byte from it.
        const QImage a = img.convertToFormat(QImage::Format_ARGB32);
        out.alpha.reserve(qsizetype(a.width()) * a.height());
        for (int y = 0; y < a.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                out.alpha.append(char(qAlpha(line[x])));
        }
    }
    return out;
}

} // namespace tcecv::report
