#include "FontFace.h"
#include "PaintFont.h"
#include "PdfFontProgram.h"
#include "PdfSyntax.h"
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace tcecv::report;

namespace {

QString repertoire()
{
    QString all;
    for (int code = 32; code <= 255; ++code) all += pdf::winAnsiChar(code);
    return all;
}

} // namespace

// The embedded program keeps every outline the page text can reach (accented letters are often
// built from components) and drops the rest of the font; it is named as the font names itself.
TEST(FontSubset, KeepsTheOutlinesOfEveryWinAnsiCharacter)
{
    struct Case {
        bool bold;
        bool italic;
        const char* postscriptName;
    };
    for (const Case& c : {Case{false, false, "LiberationSans"}, Case{true, false, "LiberationSans-Bold"},
                          Case{false, true, "LiberationSans-Italic"}, Case{true, true, "LiberationSans-BoldItalic"}}) {
        FontSpec spec;
        spec.bold = c.bold;
        spec.italic = c.italic;
        QFont font = paintFont(spec);
        font.setPixelSize(100);
        const QRawFont original = QRawFont::fromFont(font);
        ASSERT_TRUE(original.isValid());
        const PdfFontProgram program = PdfFontProgram::of(*FontFace::of(spec), repertoire());
        EXPECT_EQ(program.postscriptName, c.postscriptName);
        ASSERT_FALSE(program.data.isEmpty());
        EXPECT_LT(program.data.size(), original.fontTable("glyf").size()); // the whole file below the outlines alone

        const QRawFont embedded(program.data, 100);
        ASSERT_TRUE(embedded.isValid());
        const QString text = repertoire() + QStringLiteral("ÁÃÇÉÊÍÓÔÕÚÜáãçéêíóôõúü");
        const QList<quint32> before = original.glyphIndexesForString(text);
        const QList<quint32> after = embedded.glyphIndexesForString(text);
        ASSERT_EQ(before, after);
        for (qsizetype i = 0; i < before.size(); ++i) {
            const QRectF want = original.pathForGlyph(before[i]).boundingRect();
            const QRectF got = embedded.pathForGlyph(after[i]).boundingRect();
            EXPECT_EQ(want, got) << "character U+" << std::hex << int(text[i].unicode());
        }
        // A glyph outside the repertoire is empty.
        const QList<quint32> greek = original.glyphIndexesForString(QStringLiteral("Ω"));
        if (!greek.isEmpty() && greek[0] != 0) {
            EXPECT_FALSE(original.pathForGlyph(greek[0]).isEmpty());
            EXPECT_TRUE(embedded.pathForGlyph(greek[0]).isEmpty());
        }
    }
}
