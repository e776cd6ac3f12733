#pragma once
#include <QByteArray>
#include <QString>

namespace tcecv::report {

class FontFace;

/// A TrueType font program to embed in a PDF, rebuilt from the tables of the font that
/// fontconfig chose with the outlines of the given characters only, and the descriptor values
/// in thousandths of an em.
struct PdfFontProgram {
    QByteArray data;           ///< sfnt file; empty when the font has no TrueType outlines
    QByteArray postscriptName; ///< "LiberationSans-Bold"
    QByteArray bbox;           ///< "xMin yMin xMax yMax"
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;

    QByteArray packed; ///< `data` packed for a FlateDecode stream (filled by packedOf only)
    int unpackedSize = 0;

    static PdfFontProgram of(const FontFace& face, const QString& characters);
    /// The program with `packed` filled and `data` left empty; the same for every run with the
    /// same font file, so it is kept in the render cache.
    static PdfFontProgram packedOf(const FontFace& face, const QString& characters);
};

} // namespace tcecv::report
