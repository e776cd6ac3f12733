/*
 * Builds the texts of report headers: a month caption with its fiscal year, a city with a
 * written-out date, and the choice between the entity's and the group's name.
 */
#include "HeaderTexts.h"
#include <QLocale>
#include <stdexcept>

namespace tcecv::frame {

namespace {
// The reports are Brazilian documents whatever the machine's locale is.
const QLocale &brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
} // namespace

const QStringList &MESES()
{
    static const QStringList names = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return names;
}

QString monthLabel(int month, const QString &fiscalYear)
{
    // Months outside 1..12 throw rather than index past the name list.
    if (month < 1 || month > 12)
        throw std::out_of_range("month outside 1..12");
    // Month 3 gives "Março/" followed by the fiscal year text exactly as passed.
    return MESES().at(month - 1) + QLatin1Char('/') + fiscalYear;
}

QString datedPlaceText(const QString &city, const QDate &date)
{
    // The city is upper-cased, the day always has two digits (5 prints as 05), and the month's
    // name comes from the Brazilian locale, not from MESES.
    return city.toUpper() + QStringLiteral(", ") + date.toString(QStringLiteral("dd")) + QStringLiteral(" de ")
           + brazil().monthName(date.month(), QLocale::LongFormat) + QStringLiteral(" de ")
           + date.toString(QStringLiteral("yyyy"));
}

QString longDateText(const QDate &date)
{
    return brazil().toString(date, QLocale::LongFormat);
}

PlaceAndDate placeAndDate(PlaceDateForm form, const QString &city, const QDate &lastDay, const QDate &labelDate)
{
    // The dated form puts everything into the first text, built from lastDay, and leaves the
    // second empty; the other form keeps the city as given and writes labelDate's long date
    // separately.
    if (form == PlaceDateForm::Dated)
        return {datedPlaceText(city, lastDay), QString()};
    return {city, longDateText(labelDate)};
}

QString entityNameText(const QString &entityName, const QString &typedGroup, const QString &groupName,
                       bool reportShowsGroup)
{
    // The group name is used only when the report shows groups and a group was typed; otherwise
    // the entity name is used.
    return reportShowsGroup && !typedGroup.isEmpty() ? groupName : entityName;
}

} // namespace tcecv::frame
