/*
 * Checks TextMeasurer's Metrics::wrap against plainWrap, a direct restatement of the line-breaking
 * rule, on fixed edge-case texts at four widths and on 500 random texts. plainWrap measures only
 * through Metrics::width, so any difference comes from where wrap breaks lines, not from
 * measurement.
 */
#include "TextMeasurer.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tcecv::report;

namespace {

// The wrapping rule written plainly: paragraphs at line feeds, words at blanks, a word wider
// than the box broken by character.
QStringList plainWrap(const TextMeasurer::Metrics& m, const QString& text, double width)
{
    QStringList lines;
    // Empty text gives no lines, whereas "\n" gives one empty line: its line feed is chopped, and
    // splitting "" yields one paragraph without words.
    if (text.isEmpty()) return lines;
    QString t = text;
    // CR LF and lone CR become LF, then trailing line feeds are dropped, so "\n\nafter empty
    // lines\n\n" gives two empty lines followed by one text line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (t.endsWith(u'\n')) t.chop(1);
    // The small tolerance keeps a word whose measured width equals the box from being split by
    // floating-point rounding.
    const double limit = width + 1e-6;
    const double space = m.width(QStringLiteral(" "));
    for (const QString& para : t.split(u'\n')) {
        const QStringList words = para.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        double lineW = 0;
        for (QString word : words) {
            double ww = m.width(word);
            if (!line.isEmpty() && lineW + space + ww <= limit) {
                line += u' ' + word;
                lineW += space + ww;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            lineW = 0;
            // A word wider than the box is cut into the longest prefixes that fit, taking at least
            // one character each, so even at width 2 the loop advances. The remainder then starts
            // the current line and can take the words that follow it.
            while (ww > limit && word.size() > 1) {
                int n = 1;
                while (n < word.size() && m.width(word.left(n + 1)) <= limit) ++n;
                lines << word.left(n);
                word = word.mid(n);
                ww = m.width(word);
            }
            line = word;
            lineW = ww;
        }
        lines << line;
    }
    return lines;
}

TEST(TextWrap, SameLinesAsThePlainRule)
{
    TextMeasurer measurer;
    FontSpec font;
    font.sizePt = 7;
    const TextMeasurer::Metrics& m = measurer.metrics(font);
    const QStringList texts{
        QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"),
        QStringLiteral("  blanks  around   and  between  "),
        QStringLiteral("one\ntwo\r\nthree\rfour"),
        QStringLiteral("\n"),
        QStringLiteral("\n\nafter empty lines\n\n"),
        QStringLiteral("a\n\n\nb"),
        QStringLiteral("   "),
        QStringLiteral("SUPERCALIFRAGILISTICEXPIALIDOCIOUSWORDTHATNEVERFITS short"),
        QStringLiteral("aquisição de material de consumo para a secretaria de educação"),
        QStringLiteral("x"),
    };
    for (double width : {2.0, 15.0, 40.0, 400.0})
        for (const QString& text : texts)
            EXPECT_EQ(m.wrap(text, width), plainWrap(m, text, width)) << text.toStdString() << " @ " << width;

    // Random texts of words, blanks and line ends, at random widths.
    QRandomGenerator random(20071031);
    // Repeated blanks, CR, LF, accented capitals and punctuation make runs of blanks and mixed
    // line ends frequent in the generated texts.
    const QString alphabet = QStringLiteral("abcdefghij ÇÃÉ   \n\r-.");
    for (int i = 0; i < 500; ++i) {
        QString text;
        const int length = random.bounded(80);
        for (int c = 0; c < length; ++c) text += alphabet[random.bounded(int(alphabet.size()))];
        const double width = 1 + random.bounded(60.0);
        ASSERT_EQ(m.wrap(text, width), plainWrap(m, text, width)) << text.toStdString() << " @ " << width;
    }
}

} // namespace
