#pragma once
#include <QByteArray>

namespace tcecv::report {

/// Decodes a report picture to 8-bit samples, as PDF image streams take them.
class PictureDecoder {
public:
    struct Samples {
        int width = 0;
        int height = 0;
        QByteArray rgb;   ///< width × height × 3, rows top to bottom
        QByteArray alpha; ///< width × height, empty when the picture has no transparency
    };

    /// PNG with libpng; other formats through decodeOther. A picture that cannot be read gives
    /// no samples (width 0).
    static Samples decode(const QByteArray &encoded);

private:
    /// BMP, JPEG and the rest, through the GUI library (PictureDecoderQt.cpp).
    static Samples decodeOther(const QByteArray &encoded);
};

} // namespace tcecv::report
