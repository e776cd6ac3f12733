/*
 * Converts between values assigned to dataset fields and the form each field type stores, and from
 * stored values to text, numbers, dates, booleans and orderings. toStored is the assignment path.
 * It clears the field on null input or empty text. It parses text with parseNumber, parseDateTime
 * or Currency::parse, and checks the declared range and the type's limits. It throws a
 * DatasetError when the value does not fit. Its stored forms are what the readers, compare and
 * equals rely on: a scaled qint64 for Currency and Bcd, int or qlonglong for integers, and QDate
 * or QDateTime for dates.
 */
#include "ValueConvert.h"
#include "DatasetError.h"
#include <QCollator>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace tcecv::dataset {

namespace {

qint64 pow10(int n)
{
    // Repeated multiplication; n of zero or less gives 1.
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The stored scaled integer of a Bcd field from a Currency value (4 decimals).
qint64 bcdFromCurrency(const FieldDef &def, Currency c)
{
    // With more than four decimals, the Currency digits are shifted left and the extra places are
    // zero.
    if (def.scale >= 4)
        return c.scaled() * pow10(def.scale - 4);
    const qint64 div = pow10(4 - def.scale);
    const qint64 v = c.scaled();
    const qint64 r = v % div;
    // Rounds half away from zero. With scale 2, 1.2350 (scaled 12350) gives r 50, and 2·50 ≥ 100,
    // so 123 + 1 = 124. -1.2350 gives -123 - 1 = -124. 1.2349 stays 123.
    return v / div + (2 * (r < 0 ? -r : r) >= div ? (v < 0 ? -1 : 1) : 0);
}

Currency currencyFromBcd(const FieldDef &def, qint64 v)
{
    return Currency::fromScaledDecimal(v, def.scale);
}

QString numberText(double v)
{
    // Whole values below 1e15 print without a decimal point, so 3.0 gives "3". Others print with
    // 15 significant digits, so 0.1 gives "0.1".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// `shown` makes the value's text only for the message: every fetched row passes through here.
template <class Shown>
void checkRange(const FieldDef &def, double v, Shown shown)
{
    // When a bound is absent, the message shows the value itself in its place.
    if ((def.minValue && v < *def.minValue) || (def.maxValue && v > *def.maxValue))
        throw DatasetError::outOfRange(shown(), def.name, numberText(def.minValue.value_or(v)),
                                       numberText(def.maxValue.value_or(v)));
}

bool isNumberVariant(const QVariant &v)
{
    // Bool is not a number here; callers that accept it test for it separately.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isIntegralVariant(const QVariant &v)
{
    return isNumberVariant(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Any assigned value as an exact currency-like decimal, when it is a number or numeric text.
std::optional<Currency> asCurrency(const QVariant &value)
{
    // An exact Currency is taken as it is, before any conversion through double.
    if (value.canConvert<Currency>() && value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>();
    // Integral values are scaled exactly, with no trip through double.
    if (isIntegralVariant(value))
        return Currency::fromScaled(value.toLongLong() * Currency::Scale);
    if (isNumberVariant(value))
        return Currency::fromDouble(value.toDouble());
    // true counts as 1 and false as 0.
    if (value.typeId() == QMetaType::Bool)
        return Currency::fromScaled(value.toBool() ? Currency::Scale : 0);
    // Text is not parsed here, so a string gives nullopt.
    return std::nullopt;
}

} // namespace

std::optional<double> ValueConvert::parseNumber(const QString &input)
{
    // Takes "," or "." as the decimal mark, with an optional exponent. "1,5e3" gives 1500, while
    // "1.234,5" is refused because it has two separators.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    const QString text = input.trimmed();
    if (!re.match(text).hasMatch())
        return std::nullopt;
    QString t = text;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Overflowing text such as "1e400" is refused rather than stored as infinity.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QDateTime> ValueConvert::parseDateTime(const QString &input)
{
    // Accepts d/m/yyyy or yyyy-mm-dd, optionally followed by a space or "T" and h:mm with optional
    // seconds. For example, "5/3/2024 9:07" gives 5 March 2024 at 09:07:00.
    static const QRegularExpression re(QStringLiteral(
        "^(?:(\\d{1,2})/(\\d{1,2})/(\\d{4})|(\\d{4})-(\\d{2})-(\\d{2}))(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(input.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Group 1 is filled only in the day-first form, so it picks the field order.
    QDate d = m.capturedLength(1) ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                                  : QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    QTime t(0, 0);
    if (m.capturedLength(7))
        t = QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.capturedLength(9) ? m.captured(9).toInt() : 0);
    // An impossible date such as 31/02/2024 gives nullopt instead of an invalid value.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

QVariant ValueConvert::toStored(const FieldDef &def, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // QByteArray and QChar count as text, so an empty one also clears the field.
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
        || value.typeId() == QMetaType::QChar;
    const QString text = isText ? value.toString() : QString();
    // An empty text clears any field, as typing nothing does.
    if (isText && text.isEmpty())
        return {};

    switch (def.type) {
    case FieldType::String: {
        // Values other than Currency are rendered through a memo definition so that they get
        // toString's text without truncation; the limit is applied next.
        QString s = value.typeId() == qMetaTypeId<Currency>() ? value.value<Currency>().toString()
                                                               : toString(FieldDef::memo(def.name), value);
        // A size of zero or less means unlimited; longer text is cut to size characters.
        if (def.size > 0 && s.size() > def.size)
            s.truncate(def.size);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Memo: {
        const QString s = value.typeId() == qMetaTypeId<Currency>() ? value.value<Currency>().toString() : value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Blob:
        // Bytes are kept as they are; anything else is stored as the UTF-8 of its text.
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const bool large = def.type == FieldType::LargeInt;
        // The LargeInt bounds are doubles kept inside the 64-bit range, so the later llround
        // cannot overflow.
        const double low = large ? -9.2233720368547758e18 : std::numeric_limits<qint32>::min();
        const double high = large ? 9.2233720368547748e18 : std::numeric_limits<qint32>::max();
        qint64 v = 0;
        std::optional<double> fromDecimal;
        if (isText) {
            bool ok = false;
            // Text must be a whole number, so "12.0" throws invalidInteger.
            v = text.trimmed().toLongLong(&ok);
            if (!ok)
                throw DatasetError::invalidInteger(text);
        } else if (isIntegralVariant(value)) {
            v = value.toLongLong();
        } else if (auto c = asCurrency(value)) {
            const double d = value.typeId() == qMetaTypeId<Currency>() ? c->toDouble() : value.toDouble();
            // The range is checked on the double before rounding.
            if (d < low || d > high)
                throw DatasetError::outOfRange(numberText(d), def.name, numberText(low), numberText(high));
            // Rounds half away from zero: 2.5 stores 3 and -2.5 stores -3.
            v = std::llround(d);
            fromDecimal = d;
        } else if (value.typeId() == QMetaType::Bool) {
            v = value.toBool() ? 1 : 0;
        } else {
            throw DatasetError::invalidInteger(value.toString());
        }
        // The message shows what the user gave: the trimmed text, the decimal before rounding, or
        // the integer.
        auto shown = [&] {
            return isText ? text.trimmed() : fromDecimal ? numberText(*fromDecimal) : QString::number(v);
        };
        // LargeInt was already bounded by the rounding check, or is a native 64-bit integer.
        if (!large && (v < low || v > high))
            throw DatasetError::outOfRange(shown(), def.name, numberText(low), numberText(high));
        checkRange(def, double(v), shown);
        return large ? QVariant(qlonglong(v)) : QVariant(int(v));
    }
    case FieldType::Float: {
        double v = 0;
        if (isText) {
            // The same text rules as parseNumber, so "1,5" stores 1.5.
            auto n = parseNumber(text);
            if (!n)
                throw DatasetError::invalidFloat(text);
            v = *n;
        } else if (value.typeId() == qMetaTypeId<Currency>()) {
            v = value.value<Currency>().toDouble();
        } else if (isNumberVariant(value) || value.typeId() == QMetaType::Bool) {
            v = value.toDouble();
        } else {
            throw DatasetError::invalidFloat(value.toString());
        }
        checkRange(def, v, [&] { return isText ? text.trimmed() : numberText(v); });
        return v;
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        // Limits: the 64-bit scaled range of money, or the declared digits of a NUMERIC.
        const bool bcdLimited = def.type == FieldType::Bcd && def.precision > 0 && def.precision < 19;
        auto highText = [&] {
            // Precision 5 and scale 2 give (99999 / 100) = "999.99".
            return bcdLimited ? QString::number(double(pow10(def.precision) - 1) / double(pow10(def.scale)), 'f', def.scale)
                              : QStringLiteral("922337203685477.5807");
        };
        auto lowText = [&] { return bcdLimited ? u'-' + highText() : QStringLiteral("-922337203685477.5808"); };
        // For precision 5 and scale 2 this is 10^3 = 1000, so any value of 1000 or more fails.
        const double limit = bcdLimited ? double(pow10(def.precision - def.scale)) : 922337203685477.0;
        auto checkLimit = [&](double v, const QString &shown) {
            if (!(std::fabs(v) < limit))
                throw DatasetError::outOfRange(shown, def.name, lowText(), highText());
        };
        std::optional<Currency> c;
        qint64 bcdExact = 0;
        bool haveExact = false;
        if (isText) {
            // Currency::parse is tried first so that plain decimals stay exact.
            c = Currency::parse(text);
            if (!c) {
                // Exponent forms go through double.
                auto n = parseNumber(text);
                if (!n)
                    throw DatasetError::invalidFloat(text);
                checkLimit(*n, text.trimmed());
                // Only exponent forms reach fromDouble, after the magnitude check, so the
                // conversion stays in range.
                c = Currency::fromDouble(*n);
            }
        } else if (value.typeId() == qMetaTypeId<Currency>()) {
            c = value.value<Currency>();
        } else if (isNumberVariant(value)) {
            const double d = value.toDouble();
            // Rejects oversized doubles before the conversion to Currency.
            if (!(std::fabs(d) < limit))
                checkLimit(d, numberText(d));
            if (def.type == FieldType::Bcd && def.scale > 4) {
                // Currency keeps only four decimals, so with scale 6 the stored value is computed
                // directly: 1.2345678 gives llround(1234567.8) = 1234568.
                bcdExact = isIntegralVariant(value) ? value.toLongLong() * pow10(def.scale)
                                                    : std::llround(d * double(pow10(def.scale)));
                haveExact = true;
            }
            // Still computed, because the declared-range check and the message use it.
            c = asCurrency(value);
        } else {
            c = asCurrency(value);
            if (!c)
                throw DatasetError::invalidFloat(value.toString());
        }
        auto shown = [&] { return isText ? text.trimmed() : c->toString(); };
        checkRange(def, c->toDouble(), shown);
        // Currency fields store the scaled integer itself.
        if (def.type == FieldType::Currency)
            return qlonglong(c->scaled());
        const qint64 stored = haveExact ? bcdExact : bcdFromCurrency(def, *c);
        if (bcdLimited) {
            const qint64 max = pow10(def.precision);
            // The stored value must have at most precision digits. With precision 5 and scale 2,
            // 99999 (999.99) passes and 100000 fails.
            if (stored >= max || stored <= -max)
                throw DatasetError::outOfRange(shown(), def.name, lowText(), highText());
        }
        return qlonglong(stored);
    }
    case FieldType::Date:
    case FieldType::Timestamp: {
        QDateTime dt;
        if (isText) {
            auto p = parseDateTime(text);
            if (!p)
                throw DatasetError::invalidDate(text);
            dt = *p;
        } else if (value.typeId() == QMetaType::QDate) {
            // A plain date becomes midnight of that day.
            dt = QDateTime(value.toDate(), QTime(0, 0));
        } else if (value.typeId() == QMetaType::QDateTime) {
            dt = value.toDateTime();
        } else {
            throw DatasetError::invalidDate(value.toString());
        }
        // An invalid date or time given as a value clears the field.
        if (!dt.isValid())
            return {};
        // A Date field drops the time part, including one parsed from text.
        if (def.type == FieldType::Date)
            return dt.date();
        return dt;
    }
    case FieldType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (isText) {
            const QString t = text.trimmed().toLower();
            // Text is matched case-insensitively after trimming; anything else throws
            // invalidBoolean.
            if (t == u"true" || t == u"t" || t == u"1")
                return true;
            if (t == u"false" || t == u"f" || t == u"0")
                return false;
            throw DatasetError::invalidBoolean(text);
        }
        // Any non-zero number is true.
        if (isNumberVariant(value))
            return value.toDouble() != 0;
        throw DatasetError::invalidBoolean(value.toString());
    }
    }
    // Reached only for a type value outside the cases above.
    return {};
}

QString ValueConvert::toString(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(stored.toLongLong());
    case FieldType::Float:
        return numberText(stored.toDouble());
    case FieldType::Currency:
        // Stored Currency is the scaled integer, so it is rebuilt before formatting.
        return Currency::fromScaled(stored.toLongLong()).toString();
    case FieldType::Bcd: {
        // Scale zero or less prints the stored integer as it is.
        if (def.scale <= 0)
            return QString::number(stored.toLongLong());
        const qint64 v = stored.toLongLong();
        const qint64 p = pow10(def.scale);
        const qint64 a = v < 0 ? -v : v;
        QString s = QString::number(a / p);
        // The fraction is padded to scale digits, then trailing zeros are cut. With scale 3,
        // -12500 gives "12" and "500", then "5", so the result is "-12.5". 7000 gives "7".
        QString f = QStringLiteral("%1").arg(a % p, def.scale, 10, QChar(u'0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        if (!f.isEmpty())
            s += u'.' + f;
        return v < 0 ? u'-' + s : s;
    }
    case FieldType::Date:
        return stored.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Timestamp: {
        const QDateTime dt = stored.toDateTime();
        // A timestamp at exactly midnight prints as a date only.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Boolean:
        return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QString::fromUtf8(stored.toByteArray());
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    // String and Memo fields print whatever the variant holds, using the same formats as the typed
    // fields.
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (stored.typeId() == QMetaType::QDateTime)
        return toString(FieldDef::timestamp(def.name), stored);
    if (stored.typeId() == QMetaType::Double)
        return numberText(stored.toDouble());
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return stored.toString();
}

double ValueConvert::toDouble(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return 0;
    switch (def.type) {
    case FieldType::Currency:
        return Currency::fromScaled(stored.toLongLong()).toDouble();
    case FieldType::Bcd:
        // The scaled integer is divided by 10^scale, so with scale 3, 12500 gives 12.5.
        return double(stored.toLongLong()) / double(pow10(def.scale));
    case FieldType::Boolean:
        return stored.toBool() ? 1 : 0;
    case FieldType::String:
    case FieldType::Memo: {
        // Text fields must hold numeric text, or invalidFloat is thrown.
        auto n = parseNumber(stored.toString());
        if (!n)
            throw DatasetError::invalidFloat(stored.toString());
        return *n;
    }
    case FieldType::Date:
    case FieldType::Timestamp: {
        // Days since 30/12/1899, as the accounting platform counts them.
        const QDateTime dt = toDateTime(def, stored);
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        // The day count plus the fraction of the day: 31/12/1899 12:00 gives 1 + 0.5 = 1.5.
        return double(zero.date().daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
        return stored.toDouble();
    }
}

qint64 ValueConvert::toInt64(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return 0;
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return stored.toLongLong();
    case FieldType::String:
    case FieldType::Memo: {
        bool ok = false;
        // Text must be a whole number; decimals are not rounded here.
        const qint64 v = stored.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DatasetError::invalidInteger(stored.toString());
        return v;
    }
    default:
        // Other types round their double half away from zero, so a Currency of 2.5 gives 3.
        return std::llround(toDouble(def, stored));
    }
}

Currency ValueConvert::toCurrency(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (def.type) {
    case FieldType::Currency:
        return Currency::fromScaled(stored.toLongLong());
    case FieldType::Bcd:
        // Bcd digits are read with the field's own scale.
        return currencyFromBcd(def, stored.toLongLong());
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Integers become whole currency amounts, exactly.
        return Currency::fromScaled(stored.toLongLong() * Currency::Scale);
    case FieldType::String:
    case FieldType::Memo: {
        // Text fields must hold text Currency::parse accepts, or invalidFloat is thrown.
        auto c = Currency::parse(stored.toString());
        if (!c)
            throw DatasetError::invalidFloat(stored.toString());
        return *c;
    }
    default:
        return Currency::fromDouble(toDouble(def, stored));
    }
}

QDateTime ValueConvert::toDateTime(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDate)
        return QDateTime(stored.toDate(), QTime(0, 0));
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime();
    // Only text fields are parsed; numbers and other stored forms throw invalidDate with their
    // text.
    if (isTextType(def.type)) {
        auto p = parseDateTime(stored.toString());
        if (!p)
            throw DatasetError::invalidDate(stored.toString());
        return *p;
    }
    throw DatasetError::invalidDate(toString(def, stored));
}

bool ValueConvert::toBool(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return false;
    if (def.type == FieldType::Boolean)
        return stored.toBool();
    // Other fields go through the Boolean rules of toStored, so "t", "1" or a non-zero number is
    // true, and anything else throws.
    return toStored(FieldDef::boolean(def.name), stored).toBool();
}

QVariant ValueConvert::toPlain(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    // Currency, and Bcd with at most four decimals, fit a Currency exactly.
    if (def.type == FieldType::Currency || (def.type == FieldType::Bcd && def.scale <= 4))
        return QVariant::fromValue(toCurrency(def, stored));
    if (def.type == FieldType::Bcd)
        return toDouble(def, stored);
    return stored;
}

int ValueConvert::compare(const FieldDef &def, const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Bcd:
        // Compares the stored integers directly; Bcd values of one field share its scale.
        return sign(a.toLongLong(), b.toLongLong());
    case FieldType::Float:
        return sign(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return sign(a.toDate(), b.toDate());
    case FieldType::Timestamp:
        return sign(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean:
        return sign(int(a.toBool()), int(b.toBool()));
    case FieldType::Blob:
        // Blobs are ordered byte by byte.
        return sign(a.toByteArray(), b.toByteArray());
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    // String and Memo fields use the collated comparison.
    return compareText(a.toString(), b.toString());
}

bool ValueConvert::equals(const FieldDef &def, const QVariant &a, const QVariant &b)
{
    // Text equality is exact, case-sensitive and uncollated, unlike compare.
    if (isTextType(def.type)) {
        const bool an = !a.isValid() || a.isNull();
        const bool bn = !b.isValid() || b.isNull();
        return an || bn ? an == bn : a.toString() == b.toString();
    }
    return compare(def, a, b) == 0;
}

int ValueConvert::compareText(const QString &a, const QString &b)
{
    if (a == b)
        return 0;
    // Each thread builds its own collator once and reuses it.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    int c = collator.compare(a, b);
    // Strings the collator finds equal are ordered by code points, so distinct strings never
    // compare as 0.
    if (c == 0)
        c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace tcecv::dataset
