#include "FontFace.h"
#include "PaintFont.h"
#include "PdfSyntax.h"
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace tcecv::report;

// Layout and the PDF measure with the font file, the preview and pictures draw with Qt: both must
// see the same file and the same metrics to the last 1/64 pixel, or a line the PDF keeps whole
// would wrap in the preview.
TEST(FontFace, MeasuresAsThePainterDraws)
{
    ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    QString text;
    for (int c = 0; c < 256; ++c) text += QChar(c);
    for (int code = 128; code < 160; ++code) text += pdf::winAnsiChar(code);
    text += QStringLiteral("\u0301ΩЖ\uFFFD"); // a combining accent, letters of other scripts

    struct Case {
        const char* family;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {nullptr, false, false}, {nullptr, true, false}, {nullptr, false, true}, {nullptr, true, true},
        {"Arial", false, false}, {"Courier New", true, false}, {"Times New Roman", false, true},
        {"DejaVu Sans", false, false}, {"No Such Family", false, false},
    };
    for (const Case& c : cases) {
        FontSpec spec;
        if (c.family) spec.family = QString::fromLatin1(c.family);
        spec.bold = c.bold;
        spec.italic = c.italic;
        const std::string name = spec.family.toStdString() + (c.bold ? " bold" : "") + (c.italic ? " italic" : "");
        const std::shared_ptr<const FontFace> face = FontFace::of(spec);
        ASSERT_TRUE(face->isValid()) << name;

        QFont font = paintFont(spec);
        font.setPixelSize(FontFace::kReferencePixels);
        const QFontMetricsF qt(font);
        EXPECT_EQ(face->ascent(), qt.ascent()) << name;
        EXPECT_EQ(face->descent(), qt.descent()) << name;
        EXPECT_EQ(face->height(), qt.height()) << name;
        for (const QChar ch : text)
            EXPECT_EQ(face->advance(ch.unicode()), qt.horizontalAdvance(ch)) << name << " U+" << std::hex << int(ch.unicode());

        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(face->table("head"), raw.fontTable("head")) << name;
        EXPECT_EQ(face->table("glyf"), raw.fontTable("glyf")) << name;
        EXPECT_EQ(face->familyName(), raw.familyName()) << name;
        EXPECT_EQ(face->styleName(), raw.styleName()) << name;
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        EXPECT_EQ(face->glyphIndexes(text), std::vector<quint32>(glyphs.begin(), glyphs.end())) << name;
    }
}
