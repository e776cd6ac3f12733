/*
 * Converts the scaled integer to double, to another scale or to text, each by dividing or
 * multiplying by a power of ten.
 */
#include "Numeric.h"
#include <cmath>
#include <cstdlib>

namespace tcecv::db {

namespace {
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

double Numeric::toDouble() const
{
    return double(value) / double(pow10(-scale));
}

qint64 Numeric::toScaled(int decimals) const
{
    // Value 12345 at scale -3 (12.345), rescaled to 2 decimals, gives shift -1, quotient 1234 and
    // remainder 5. Since 5·2 ≥ 10 it rounds to 1235, and -12345 gives -1235.
    const int shift = decimals + scale; // scale ≤ 0
    if (shift >= 0)
        return value * pow10(shift);
    const qint64 div = pow10(-shift);
    const qint64 q = value / div;
    const qint64 r = value % div;
    if (std::llabs(r) * 2 >= div)
        return q + (value < 0 ? -1 : 1);
    return q;
}

QString Numeric::toString() const
{
    if (scale >= 0)
        return QString::number(value * pow10(scale));
    const qint64 div = pow10(-scale);
    // Works on the magnitude and puts the sign in front: value -5 at scale -2 gives whole 0 and
    // fraction 5 padded to "05", so "-0.05".
    const qint64 whole = std::llabs(value) / div;
    const qint64 frac = std::llabs(value) % div;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(frac, -scale, 10, QLatin1Char('0'));
}

} // namespace tcecv::db
