/*
 * Measures text in millimetres and breaks it into lines for layout. Each Metrics opens its font at
 * a fixed 1000-pixel reference size and multiplies every result by a scale factor back down to the
 * requested point size. Per-character advances are cached on first use, and a text's width is the
 * sum of its advances. metrics() keeps one Metrics per family, size, bold and italic, and builds
 * it on the first request.
 */
#include "TextMeasurer.h"

namespace tcecv::report {

namespace {
// Reference pixel size for every measurement; m_scale divides results back down to the font's real
// size.
constexpr double kRefPixels = 1000.0;

QFont referenceFont(const FontSpec& f)
{
    QFont q = TextMeasurer::qfont(f);
    q.setPixelSize(int(kRefPixels));
    return q;
}
} // namespace

QFont TextMeasurer::qfont(const FontSpec& f)
{
    QFont q(f.family);
    q.setPointSizeF(f.sizePt);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Measuring and drawing share these settings, so widths measured here add up the same way when
    // drawn.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return q;
}

TextMeasurer::Metrics::Metrics(const FontSpec& font)
    : m_fm(referenceFont(font))
    , m_scale(font.sizePt * 25.4 / 72.0 / kRefPixels)
    , m_lineHeight(m_fm.height() * m_scale)
    , m_ascent(m_fm.ascent() * m_scale)
{
    // -1 marks a Latin-1 advance not measured yet.
    m_latin.fill(-1);
}

double TextMeasurer::Metrics::advance(QChar c) const
{
    const char16_t u = c.unicode();
    // Codes below 256 use the fixed array; any other character is cached in the hash on first use.
    if (u < 256) {
        double& a = m_latin[u];
        if (a < 0) a = m_fm.horizontalAdvance(c) * m_scale;
        return a;
    }
    auto it = m_other.constFind(u);
    if (it != m_other.constEnd()) return *it;
    const double a = m_fm.horizontalAdvance(c) * m_scale;
    m_other.insert(u, a);
    return a;
}

// Kerning is off in measuring and drawing, so a text's width is the sum of its advances;
// caching them keeps the font engine out of the per-row work.
double TextMeasurer::Metrics::width(const QString& text) const
{
    double w = 0;
    for (QChar c : text) w += advance(c);
    return w;
}

QStringList TextMeasurer::Metrics::wrap(const QString& text, double width) const
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString t = text;
    // CR LF and lone CR become LF, and trailing newlines are dropped, so a final line break adds
    // no empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (t.endsWith(u'\n')) t.chop(1);
    // The tiny tolerance lets a word that fills the width exactly stay on the line despite
    // rounding in the summed advances.
    const double limit = width + 1e-6;
    const double space = this->width(QStringLiteral(" "));
    for (const QString& para : t.split(u'\n')) {
        // Skipping empty parts collapses runs of spaces to a single one between words.
        const QStringList words = para.split(u' ', Qt::SkipEmptyParts);
        // A blank paragraph still gives one empty line, keeping its vertical space.
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        double lineW = 0;
        for (QString word : words) {
            double ww = this->width(word);
            if (!line.isEmpty() && lineW + space + ww <= limit) {
                line += u' ' + word;
                lineW += space + ww;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            lineW = 0;
            // A word wider than the line is cut into chunks of as many characters as fit, at least
            // one each; with a 10 mm limit and 3 mm characters, chunks of 3 characters are emitted
            // until the rest fits, and that rest starts the next line.
            while (ww > limit && word.size() > 1) {
                int n = 1;
                while (n < word.size() && this->width(word.left(n + 1)) <= limit) ++n;
                lines << word.left(n);
                word = word.mid(n);
                ww = this->width(word);
            }
            line = word;
            lineW = ww;
        }
        lines << line;
    }
    return lines;
}

const TextMeasurer::Metrics& TextMeasurer::metrics(const FontSpec& f)
{
    // Underline is not part of the key, so fonts differing only in underline share one Metrics.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(f.family).arg(f.sizePt).arg(f.bold).arg(f.italic);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) it = m_cache.insert(key, std::make_shared<Metrics>(f));
    // The Metrics sits behind a shared pointer, so the reference stays on the same object while
    // the cache keeps that entry.
    return **it;
}

} // namespace tcecv::report
