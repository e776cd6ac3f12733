/*
 * Formats report values as Brazilian Portuguese text. formatValue chooses the formatter by the
 * QVariant's type. Dates and times go through formatDate, a small mask interpreter that uses
 * Portuguese month and day names. Numbers and Currency use a comma decimal without a mask, and are
 * handed to the dataset formatter when a mask is given. Null values, and zeros when blankWhenZero
 * is set, give empty text.
 */
#include "DisplayFormat.h"
#include "platform/dataset/DisplayFormat.h"
#include <QHash>
#include <QStringList>
#include <vector>
#include <cmath>

namespace tcecv::report {

namespace {

const QChar kDecimal = u',';

const char* const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                               "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
// Qt numbers days 1 = Monday .. 7 = Sunday.
const char* const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};
const char* const kShortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// Returns the length of the run of the same letter starting at i, ignoring case. For "ddMM/yy",
// i=0 gives 2 and i=2 gives 2.
int tokenCount(const QString& s, int i)
{
    int n = 1;
    while (i + n < s.size() && s[i + n].toLower() == s[i].toLower()) ++n;
    return n;
}

} // namespace

QString DisplayFormat::formatNumber(double value, const QString& mask)
{
    if (std::isnan(value)) return {};
    if (mask.isEmpty()) {
        // Uses up to 15 significant digits with a comma decimal, so 1234.5 becomes "1234,5".
        QString s = QString::number(value, 'g', 15);
        s.replace(u'.', kDecimal);
        return s;
    }
    return dataset::DisplayFormat::format(mask, value);
}

QString DisplayFormat::formatNumber(Currency value, const QString& mask)
{
    if (mask.isEmpty()) return value.toString().replace(u'.', kDecimal);
    return dataset::DisplayFormat::format(mask, value);
}

QString DisplayFormat::monthName(int month)
{
    // Months outside 1..12 give an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

QString DisplayFormat::shortDate(const QDate& date)
{
    if (!date.isValid()) return {};
    const int d = date.day(), m = date.month(), y = date.year();
    // Starts from ten slashes, so positions 2 and 5 are already separators and only the digits are
    // written in. Day 5, month 3, year 987 give "05/03/0987".
    QString s(10, u'/');
    s[0] = QChar(u'0' + d / 10);
    s[1] = QChar(u'0' + d % 10);
    s[3] = QChar(u'0' + m / 10);
    s[4] = QChar(u'0' + m % 10);
    // A year outside 0..9999 would not fit four digit slots, so the year is written unpadded, for
    // example with a minus sign.
    if (y < 0 || y > 9999) return QString::number(d).rightJustified(2, u'0') + u'/' + QString::number(m).rightJustified(2, u'0') + u'/' + QString::number(y);
    s[6] = QChar(u'0' + y / 1000);
    s[7] = QChar(u'0' + y / 100 % 10);
    s[8] = QChar(u'0' + y / 10 % 10);
    s[9] = QChar(u'0' + y % 10);
    return s;
}

QString DisplayFormat::longDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"));
}

QString DisplayFormat::formatDate(const QDateTime& value, const QString& mask)
{
    if (!value.isValid()) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        // Text in single or double quotes is copied as written. A quote with no closing mark
        // copies the rest of the mask.
        if (c == u'"' || c == u'\'') {
            const int end = mask.indexOf(c, i + 1);
            out += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? int(mask.size()) : end + 1;
            continue;
        }
        const int n = tokenCount(mask, i);
        if (lc == u'd') {
            switch (n) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += QString::number(d.day()).rightJustified(2, u'0'); break;
            case 3: out += QString::fromUtf8(kShortDays[d.dayOfWeek() - 1]); break;
            case 4: out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]); break;
            // Five d's give the short date and six or more give the long date, in place of the
            // single field.
            case 5: out += shortDate(d); break;
            default: out += longDate(d); break;
            }
            afterHour = false;
        } else if (lc == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
            afterHour = false;
        } else if (lc == u'm') {
            switch (n) {
            case 1: out += QString::number(d.month()); break;
            case 2: out += QString::number(d.month()).rightJustified(2, u'0'); break;
            case 3: out += QString::fromUtf8(kShortMonths[d.month() - 1]); break;
            default: out += QString::fromUtf8(kMonths[d.month() - 1]); break;
            }
        } else if (lc == u'y') {
            // One or two y's give the year modulo 100 padded to two digits, so year 5 gives "05".
            // Three or more y's pad the year to four digits.
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                          : QString::number(d.year()).rightJustified(4, u'0');
        } else if (lc == u'h') {
            out += n == 1 ? QString::number(t.hour()) : QString::number(t.hour()).rightJustified(2, u'0');
            afterHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
        } else if (lc == u's') {
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, u'0');
        } else {
            // Any other character is copied along with its whole run.
            out += mask.mid(i, n);
        }
        i += n;
    }
    return out;
}

bool DisplayFormat::isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool DisplayFormat::isMoney(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Currency>();
}

bool DisplayFormat::isNumeric(const QVariant& v)
{
    if (isIntegral(v) || isMoney(v)) return true;
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float) return true;
    // These types can convert to double in QVariant, so they are excluded before the fallback
    // test.
    if (t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::Bool || t == QMetaType::QDate
        || t == QMetaType::QDateTime || t == QMetaType::QTime || t == QMetaType::QChar)
        return false;
    // Other numeric-like user types (fixed-point values) that convert to double.
    return v.isValid() && v.canConvert<double>();
}

QString DisplayFormat::formatValue(const QVariant& value, const QString& mask, bool blankWhenZero)
{
    if (!value.isValid() || value.isNull()) return {};
    const int t = value.typeId();
    if (t == QMetaType::QDate) return mask.isEmpty() ? shortDate(value.toDate()) : formatDate(value.toDate(), mask);
    if (t == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return mask.isEmpty() ? shortDate(dt.date()) : formatDate(dt, mask);
    }
    if (t == QMetaType::QTime)
        return formatDate(QDateTime(QDate(1899, 12, 30), value.toTime()), mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask);
    if (t == QMetaType::Bool) return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    if (isMoney(value)) {
        const Currency c = value.value<Currency>();
        // The scaled integer is compared, so blanking does not depend on a floating-point zero
        // test.
        if (blankWhenZero && c.scaled() == 0) return {};
        return formatNumber(c, mask);
    }
    if (isNumeric(value)) {
        const double d = value.toDouble();
        if (blankWhenZero && d == 0) return {};
        // Integers without a mask are printed from their integer value. This keeps every digit
        // where the 15-digit 'g' form would switch to an exponent, as for 10^16.
        if (mask.isEmpty() && isIntegral(value)) return QString::number(value.toLongLong());
        return formatNumber(d, mask);
    }
    return value.toString();
}

} // namespace tcecv::report
