/*
 * Turns a number into text by a mask of up to three ';' sections. Each section is parsed once into
 * a Mask (prefix, suffix, digit counts, grouping) and cached per thread by pattern. The value is
 * rounded to the section's maximum decimals as digit strings, exactly from Currency's scaled
 * integer or from a double. applyMask then assembles the text with ',' as the decimal mark and '.'
 * for thousands, after formatWith picks the section.
 */
#include "DisplayFormat.h"
#include <array>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <vector>

namespace tcecv::dataset {

namespace {

const QChar kDecimal = u',';
const QChar kThousands = u'.';

/// Splits a mask on ';' outside quotes.
QStringList sections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

/// A mask section split into its parts.
struct Mask {
    QString prefix, intLiterals, fracLiterals, suffix;
    bool grouping = false;
    int minInt = 0;
    int minFrac = 0, maxFrac = 0;
    bool hasPlaceholder = false;
    bool empty = false;
};

Mask parseMask(const QString &s)
{
    Mask m;
    m.empty = s.isEmpty();
    // Tokens: placeholders '0' '#', decimal '.', grouping ',', literals.
    struct Tok {
        QChar ph;
        QString lit;
    };
    QList<Tok> toks;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                toks.append({QChar(), QString(c)});
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            toks.append({c, {}});
        } else {
            toks.append({QChar(), QString(c)});
        }
    }
    // first and last bound the digit run; tokens before it become the prefix and tokens after it
    // the suffix, printed as written, including any '0', '#', '.' or ',' there.
    int first = -1, last = -1;
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].ph == u'0' || toks[i].ph == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    // A decimal point may directly precede placeholders (".00").
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].ph == u'.' && (first < 0 || i < first))
            first = i;
    if (first < 0) {
        for (const Tok &t : toks)
            m.prefix += t.lit.isEmpty() ? QString(t.ph) : t.lit;
        return m;
    }
    m.hasPlaceholder = true;
    bool inFrac = false;
    QString intPh;
    for (int i = 0; i < toks.size(); ++i) {
        const Tok &t = toks[i];
        if (i < first) {
            m.prefix += t.lit.isEmpty() ? QString(t.ph) : t.lit;
            continue;
        }
        if (i > last) {
            m.suffix += t.lit.isEmpty() ? QString(t.ph) : t.lit;
            continue;
        }
        if (t.ph.isNull()) {
            (inFrac ? m.fracLiterals : m.intLiterals) += t.lit;
        } else if (t.ph == u'.') {
            inFrac = true;
        } else if (t.ph == u',') {
            if (!inFrac)
                m.grouping = true;
        } else if (inFrac) {
            // maxFrac counts every fraction placeholder and minFrac stops at the last '0': "0.0#"
            // gives minFrac 1 and maxFrac 2.
            ++m.maxFrac;
            if (t.ph == u'0')
                m.minFrac = m.maxFrac;
        } else {
            intPh += t.ph;
        }
    }
    // minInt counts integer placeholders from the first '0' on: "#,##0" gives intPh "###0" and
    // minInt 1, while "000" gives 3.
    const int z = int(intPh.indexOf(u'0'));
    m.minInt = z < 0 ? 0 : int(intPh.size()) - z;
    return m;
}

/// Reports use a handful of masks over thousands of rows: each is parsed once per thread.
const std::vector<Mask> &parsed(const QString &mask)
{
    // Kept per thread and keyed by the whole pattern, so threads never share the hash.
    thread_local QHash<QString, std::vector<Mask>> cache;
    auto it = cache.constFind(mask);
    if (it == cache.constEnd()) {
        std::vector<Mask> list;
        for (const QString &s : sections(mask))
            list.push_back(parseMask(s));
        it = cache.insert(mask, std::move(list));
    }
    return *it;
}

/// An absolute value rounded to a number of decimals, as digit strings.
struct Digits {
    QString whole, frac;
    bool isZero() const
    {
        if (whole != u"0")
            return false;
        for (QChar c : frac)
            if (c != u'0')
                return false;
        return true;
    }
};

Digits digitsOf(Currency value, int decimals)
{
    // |scaled| as unsigned: the most negative value has no positive counterpart in qint64.
    const qint64 s = value.scaled();
    quint64 a = s < 0 ? quint64(0) - quint64(s) : quint64(s);
    int shown = decimals;
    if (decimals < 4) {
        quint64 div = 1;
        for (int d = decimals; d < 4; ++d)
            div *= 10;
        // scaled() is treated as ten-thousandths and rounded half away from zero. For example,
        // 12345 with 2 decimals divides by 100; the remainder 45, doubled, is under 100, so the
        // result 123 gives "1" and "23".
        a = a / div + (a % div * 2 >= div ? 1 : 0);
    } else {
        // More than four decimals are padded with zeros: 12345 with 6 decimals gives "1" and
        // "234500".
        shown = 4;
    }
    quint64 unit = 1;
    for (int d = 0; d < shown; ++d)
        unit *= 10;
    Digits out;
    out.whole = QString::number(a / unit);
    if (decimals > 0)
        out.frac = QString::number(a % unit).rightJustified(shown, u'0').leftJustified(decimals, u'0');
    return out;
}

Digits digitsOf(double absValue, int decimals)
{
    Digits out;
    const double scale = std::pow(10.0, decimals);
    const double scaled = absValue * scale;
    // Below 9e15 the scaled value is rounded into a qint64 and split by integer division, and the
    // added 1e-9 lets a value stored just under .5 round up. Larger values use QString::number's
    // fixed notation.
    if (scaled < 9.0e15) {
        const qint64 r = qint64(std::floor(scaled + 0.5 + 1e-9));
        const qint64 p = qint64(scale);
        out.whole = QString::number(r / p);
        out.frac = decimals ? QString::number(r % p).rightJustified(decimals, u'0') : QString();
    } else {
        const QString s = QString::number(absValue, 'f', decimals);
        const int dot = int(s.indexOf(u'.'));
        out.whole = dot < 0 ? s : s.left(dot);
        out.frac = dot < 0 ? QString() : s.mid(dot + 1);
    }
    return out;
}

QString applyMask(Digits d, const Mask &m, bool minus)
{
    if (!m.hasPlaceholder)
        return (minus ? QStringLiteral("-") : QString()) + m.prefix;
    QString whole = std::move(d.whole);
    QString frac = std::move(d.frac);
    // Trailing zeros beyond minFrac are dropped: with "#,0.##", 2.50 prints "2,5" and 2.00 prints
    // "2".
    while (frac.size() > m.minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    // With no '0' in the integer part, a zero integer disappears: "#.00" shows 0.5 as ",50".
    if (whole == u"0" && m.minInt == 0)
        whole.clear();
    if (whole.size() < m.minInt)
        whole = whole.rightJustified(m.minInt, u'0');
    if (m.grouping && whole.size() > 3) {
        QString g;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                g += kThousands;
            g += whole[i];
        }
        whole = g;
    }
    QString out = m.prefix;
    // The sign follows the prefix, so "R$ #,0.00" shows -5 as "R$ -5,00".
    if (minus)
        out += u'-';
    out += whole + m.intLiterals;
    if (!frac.isEmpty())
        out += kDecimal + frac;
    out += m.fracLiterals + m.suffix;
    return out;
}

/// Picks the section and applies it; `digits(decimals)` gives |value| rounded.
template <typename DigitsFn>
QString formatWith(const QString &pattern, bool negative, DigitsFn digits)
{
    const std::vector<Mask> &sec = parsed(pattern);
    const Mask &pos = sec[0];
    Digits posDigits = digits(pos.maxFrac);
    // The zero test uses the positive section's decimals, so a value that rounds to zero there
    // takes the zero section, or else the positive one with no sign.
    if (posDigits.isZero()) {
        if (sec.size() > 2 && !sec[2].empty)
            return applyMask(digitsOf(Currency(), sec[2].maxFrac), sec[2], false);
        return applyMask(std::move(posDigits), pos, false);
    }
    // A negative section carries its own sign text, so it is applied with minus false. If the
    // value rounds to zero at that section's decimals, the positive section is used without a
    // sign.
    if (negative) {
        if (sec.size() > 1 && !sec[1].empty) {
            Digits negDigits = digits(sec[1].maxFrac);
            if (negDigits.isZero())
                return applyMask(std::move(posDigits), pos, false);
            return applyMask(std::move(negDigits), sec[1], false);
        }
        return applyMask(std::move(posDigits), pos, true);
    }
    return applyMask(std::move(posDigits), pos, false);
}

} // namespace

QString DisplayFormat::format(const QString &pattern, Currency value)
{
    // A report prints the same amounts over and over (zeros, one value in several columns, a
    // cheque once per commitment): the text of recent ones is kept, per thread.
    struct Recent {
        QString pattern;
        qint64 scaled = 0;
        QString text;
    };
    thread_local std::array<Recent, 256> recent;
    // The multiply and shift keep the top 8 bits of the product, picking one of 256 slots; each
    // slot holds one pattern and value, so a colliding value replaces it.
    Recent &slot = recent[size_t((quint64(value.scaled()) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (!slot.pattern.isNull() && slot.scaled == value.scaled() && slot.pattern == pattern)
        return slot.text;
    QString text = formatWith(pattern, value.scaled() < 0, [value](int decimals) { return digitsOf(value, decimals); });
    // An unused slot has a null pattern, which the hit test rejects; a null pattern is therefore
    // stored as empty, so its slot counts as used and still compares equal.
    slot = {pattern.isNull() ? QStringLiteral("") : pattern, value.scaled(), text};
    return text;
}

QString DisplayFormat::format(const QString &pattern, double value)
{
    // NaN formats as empty text.
    if (std::isnan(value))
        return {};
    const double a = std::fabs(value);
    return formatWith(pattern, value < 0, [a](int decimals) { return digitsOf(a, decimals); });
}

} // namespace tcecv::dataset
