/*
 * Checks that PictureDecoder yields the same samples as QImage for the same bytes. A 7 by 5
 * pattern with varying alpha is converted to each pixel format and encoded as PNG, BMP or JPEG. It
 * is decoded both ways, and the packed RGB and alpha bytes are compared. Input that is no picture,
 * or a PNG cut short, must decode to width 0.
 */
#include "PictureDecoder.h"
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using tcecv::report::PictureDecoder;

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What the PDF writer took from the GUI library before PNG was read without it.
PictureDecoder::Samples asTheGuiLibraryReadsIt(const QByteArray &bytes)
{
    const QImage img = QImage::fromData(bytes);
    PictureDecoder::Samples out;
    // Rows are copied without scanline padding, width * 3 bytes each, so the samples are tightly
    // packed.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    out.width = rgb.width();
    out.height = rgb.height();
    for (int y = 0; y < rgb.height(); ++y)
        out.rgb.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    // Alpha is one byte per pixel in row order. It stays empty for images without an alpha
    // channel.
    if (img.hasAlphaChannel()) {
        const QImage a = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                out.alpha.append(char(qAlpha(a.pixel(x, y))));
    }
    return out;
}

QImage pattern(QImage::Format format)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 36, y * 60, (x * y * 13) % 256, (x + y) % 3 == 0 ? 0 : 40 * (x + y)));
    return image.convertToFormat(format);
}

} // namespace

// The emblem and pictures of templates: a PNG reads to the same samples as the GUI library gave,
// whatever its colour type; other formats still go through it; what is no picture reads empty.
TEST(PictureDecoder, SamplesEqualTheGuiLibrarysForEveryKindOfPicture)
{
    const struct {
        const char *name;
        QImage::Format format;
        const char *file;
    } cases[] = {
        {"png with alpha", QImage::Format_ARGB32, "PNG"},      {"png opaque", QImage::Format_RGB32, "PNG"},
        {"png palette", QImage::Format_Indexed8, "PNG"},       {"png grey", QImage::Format_Grayscale8, "PNG"},
        {"bmp", QImage::Format_RGB32, "BMP"},                  {"jpeg", QImage::Format_RGB32, "JPEG"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = encoded(pattern(c.format), c.file);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        const PictureDecoder::Samples got = PictureDecoder::decode(bytes);
        const PictureDecoder::Samples want = asTheGuiLibraryReadsIt(bytes);
        EXPECT_EQ(got.width, 7) << c.name;
        EXPECT_EQ(got.height, 5) << c.name;
        EXPECT_EQ(got.rgb, want.rgb) << c.name;
        EXPECT_EQ(got.alpha, want.alpha) << c.name;
    }
    EXPECT_EQ(PictureDecoder::decode("not a picture").width, 0);
    EXPECT_EQ(PictureDecoder::decode(QByteArray("\x89PNG\r\n\x1a\n broken", 16)).width, 0);
}
