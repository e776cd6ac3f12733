/*
 * Turns an encoded report picture into separate 8-bit RGB and alpha planes. Data that starts with
 * the PNG signature goes through libpng's simplified API, and anything else goes to decodeOther. A
 * PNG that libpng cannot read yields an empty Samples, and its zero width marks the picture as
 * unreadable.
 */
#include "PictureDecoder.h"
#include <png.h>
#include <vector>

namespace tcecv::report {

namespace {

// The emblem of every annex is a PNG: read without the GUI library, which the batch program
// does not load.
bool decodePng(const QByteArray &encoded, PictureDecoder::Samples &out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.constData(), size_t(encoded.size())))
        return false;
    // The alpha flag decides two things: the output format requested from libpng (RGBA or RGB) and
    // whether the pixels must be split into two planes afterwards.
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 makes libpng use the natural width × channels, so rows arrive packed and
    // top to bottom, as Samples expects.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    // For a 10 × 4 RGBA picture, count is 40, and the 160 read bytes become 120 RGB bytes and 40
    // alpha bytes.
    const size_t count = size_t(image.width) * image.height;
    if (!alpha) {
        out.rgb = QByteArray(reinterpret_cast<const char *>(pixels.data()), qsizetype(count * 3));
        return true;
    }
    out.rgb.resize(qsizetype(count * 3));
    out.alpha.resize(qsizetype(count));
    char *rgb = out.rgb.data();
    char *a = out.alpha.data();
    for (size_t i = 0; i < count; ++i) {
        rgb[3 * i] = char(pixels[4 * i]);
        rgb[3 * i + 1] = char(pixels[4 * i + 1]);
        rgb[3 * i + 2] = char(pixels[4 * i + 2]);
        a[i] = char(pixels[4 * i + 3]);
    }
    return true;
}

} // namespace

PictureDecoder::Samples PictureDecoder::decode(const QByteArray &encoded)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    Samples out;
    if (encoded.startsWith(signature))
        return decodePng(encoded, out) ? out : Samples{};
    return decodeOther(encoded);
}

} // namespace tcecv::report
