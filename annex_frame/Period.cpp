/*
 * Builds the first and last day of a reference month by composing day/month/year text and parsing
 * it strictly, so a bad month or year surfaces as a ConversionError, never as an invalid QDate.
 * Also formats dates in two fixed literal forms.
 */
#include "Period.h"
#include "ConversionError.h"
#include "SharedFunctions.h"

namespace tcecv::frame {

namespace {

// Anything QDate rejects in dd/MM/yyyy, such as month 13 or a non-numeric year, throws.
QDate parseDayMonthYear(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw ConversionError::invalidDate(text);
    return date;
}

// A year text that does not parse becomes 0. That 0 never reaches a returned period, because the
// first-day parse has already thrown.
int yearOf(const QString &year)
{
    bool ok = false;
    const int y = year.toInt(&ok);
    return ok ? y : 0;
}

} // namespace

Period periodOfMonth(int month, const QString &yearText, JanuaryStart january)
{
    const QString year = yearText.trimmed(); // a fixed-length column pads the year
    const QString mm = ZERO_ESQUERDA(month, 2);
    // Only January with SecondDay starts on the 2nd: month 1 of "2007" starts on 02/01/2007, and
    // month 6 on 01/06/2007.
    const QString firstDay = month == 1 && january == JanuaryStart::SecondDay ? QStringLiteral("02/")
                                                                               : QStringLiteral("01/");
    Period period;
    period.inicio = parseDayMonthYear(firstDay + mm + QLatin1Char('/') + year);
    const int y = yearOf(year);
    period.fim = parseDayMonthYear(ZERO_ESQUERDA(ULTIMO_DIA_MES(month, y), 2) + QLatin1Char('/') + mm
                                   + QLatin1Char('/') + year);
    return period;
}

Period periodOfMonth(int month, int year, JanuaryStart january)
{
    // The integer form goes through the text form, so both validate alike.
    return periodOfMonth(month, QString::number(year), january);
}

QString formatDotted(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString formatMonthFirst(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace tcecv::frame
