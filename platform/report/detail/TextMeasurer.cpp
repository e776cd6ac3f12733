#include "TextMeasurer.h"

namespace tcecv::report {

TextMeasurer::Metrics::Metrics(const FontSpec& font)
    : m_face(FontFace::of(font))
    , m_scale(font.sizePt * 25.4 / 72.0 / FontFace::kReferencePixels)
    , m_lineHeight(m_face->height() * m_scale)
    , m_ascent(m_face->ascent() * m_scale)
{
    for (char16_t c = 0; c < 256; ++c) m_latin[c] = m_face->advance(c) * m_scale;
}

double TextMeasurer::Metrics::advance(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 256) return m_latin[u];
    auto it = m_other.constFind(u);
    if (it != m_other.constEnd()) return *it;
    const double a = m_face->advance(u) * m_scale;
    m_other.insert(u, a);
    return a;
}

// Kerning is off in measuring and drawing, so a text's width is the sum of its advances;
// caching them keeps the font engine out of the per-row work.
double TextMeasurer::Metrics::width(QStringView text) const
{
    double w = 0;
    for (QChar c : text) w += advance(c);
    return w;
}

namespace {

/// One output line being filled: a slice of the source while its words sit one blank apart,
/// built text only when the source had more blanks between them.
class LineBuilder {
public:
    explicit LineBuilder(const QString& source) : m_source(source) {}
    bool isEmpty() const { return m_empty; }
    void start(QStringView word)
    {
        m_empty = false;
        m_from = word.data();
        m_to = word.data() + word.size();
        m_built.clear();
        m_slice = true;
    }
    void append(QStringView word)
    {
        if (m_slice && word.data() == m_to + 1) {
            m_to = word.data() + word.size();
            return;
        }
        if (m_slice) m_built = QStringView(m_from, m_to).toString(), m_slice = false;
        m_built += u' ';
        m_built += word;
    }
    void flushTo(QStringList& lines)
    {
        if (m_empty) return;
        if (!m_slice) lines << m_built;
        else if (m_from == m_source.constData() && m_to == m_source.constData() + m_source.size()) lines << m_source; // shared, no copy
        else lines << QStringView(m_from, m_to).toString();
        m_empty = true;
    }

private:
    const QString& m_source;
    const QChar* m_from = nullptr;
    const QChar* m_to = nullptr;
    QString m_built;
    bool m_slice = true;
    bool m_empty = true;
};

} // namespace

// Runs for every wrapped field of every row: words are views into the text and a line that
// fits whole is the text itself, so the common case allocates nothing but the list.
QStringList TextMeasurer::Metrics::wrap(const QString& text, double width) const
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString normalised;
    const QString* source = &text;
    if (text.contains(u'\r')) {
        normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        source = &normalised;
    }
    QStringView all(*source);
    while (all.endsWith(u'\n')) all.chop(1);
    const double limit = width + 1e-6;
    const double space = advance(u' ');
    LineBuilder line(*source);
    for (QStringView para : all.tokenize(u'\n')) {
        double lineW = 0;
        bool anyWord = false;
        for (QStringView word : para.tokenize(u' ', Qt::SkipEmptyParts)) {
            anyWord = true;
            double ww = this->width(word);
            if (!line.isEmpty() && lineW + space + ww <= limit) {
                line.append(word);
                lineW += space + ww;
                continue;
            }
            line.flushTo(lines);
            lineW = 0;
            while (ww > limit && word.size() > 1) {
                qsizetype n = 1;
                while (n < word.size() && this->width(word.left(n + 1)) <= limit) ++n;
                lines << word.left(n).toString();
                word = word.mid(n);
                ww = this->width(word);
            }
            line.start(word);
            lineW = ww;
        }
        if (!anyWord) lines << QString();
        else line.flushTo(lines);
    }
    return lines;
}

const TextMeasurer::Metrics& TextMeasurer::metrics(const FontSpec& f)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(f.family).arg(f.sizePt).arg(f.bold).arg(f.italic);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) it = m_cache.insert(key, std::make_shared<Metrics>(f));
    return **it;
}

} // namespace tcecv::report
