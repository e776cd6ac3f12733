/*
 * Implements Currency conversions on its integer value×10^4: from a double, from an integer with
 * another number of decimals, from typed text and back to text. Rescaling and parsing round half
 * away from zero; text accepts '.' or ',' as the separator.
 */
#include "Currency.h"
#include <cmath>

namespace tcecv::dataset {

Currency Currency::fromDouble(double value)
{
    return fromScaled(static_cast<qint64>(std::llround(value * Scale)));
}

Currency Currency::fromScaledDecimal(qint64 value, int decimals)
{
    qint64 v = value;
    // Fewer than 4 decimals scale up: 125 with 2 decimals becomes 12500, that is 1.25.
    for (int d = decimals; d < 4; ++d)
        v *= 10;
    if (decimals > 4) {
        qint64 div = 1;
        for (int d = 4; d < decimals; ++d)
            div *= 10;
        const qint64 q = v / div;
        const qint64 r = v % div;
        // More than 4 decimals divide and round half away from zero: 1234550 with 6 decimals gives
        // quotient 12345, remainder 50 of 100, so 12346; the negative value gives -12346.
        v = q + (2 * (r < 0 ? -r : r) >= div ? (v < 0 ? -1 : 1) : 0);
    }
    return fromScaled(v);
}

std::optional<Currency> Currency::parse(const QString &input)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 whole = 0;
    qint64 frac = 0;
    int fracDigits = 0;
    bool digits = false;
    bool roundUp = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        // Each new digit is refused before whole×Scale plus a fraction could overflow qint64,
        // giving nullopt.
        if (whole > (std::numeric_limits<qint64>::max() / Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + text[i].digitValue();
        digits = true;
    }
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i, digits = true) {
            // Digits after the fifth are ignored; only the fifth decides rounding, so "0.12345" is
            // 1235 and "0.123449" is 1234.
            if (fracDigits < 4) {
                frac = frac * 10 + text[i].digitValue();
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = text[i].digitValue() >= 5;
                ++fracDigits;
            }
        }
    }
    // Text with no digit, such as "-" or ".", or with anything left after the number gives
    // nullopt; "5." and ".5" are accepted.
    if (!digits || i != text.size())
        return std::nullopt;
    // A short fraction is padded to 4 digits: "0,25" gives 25, then 2500.
    for (int d = qMin(fracDigits, 4); d < 4; ++d)
        frac *= 10;
    qint64 scaled = whole * Scale + frac + (roundUp ? 1 : 0);
    return fromScaled(negative ? -scaled : scaled);
}

QString Currency::toString() const
{
    // Formats the magnitude and adds the sign last: 125000 gives "12.5", -1 gives "-0.0001", 30000
    // gives "3".
    const qint64 a = m_scaled < 0 ? -m_scaled : m_scaled;
    QString s = QString::number(a / Scale);
    qint64 frac = a % Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QChar(u'0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return m_scaled < 0 ? u'-' + s : s;
}

} // namespace tcecv::dataset
