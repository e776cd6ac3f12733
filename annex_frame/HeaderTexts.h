#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace tcecv::frame {

/// Labels the header fill writes; an empty name skips it. Names match case-insensitively.
struct HeaderLabels {
    QString entity = QStringLiteral("NOME");
    QString month = QStringLiteral("MesRef");
    QString city = QStringLiteral("Cidade");
    QString date = QStringLiteral("NomeData");
    QString name1 = QStringLiteral("Nome1");
    QString title1 = QStringLiteral("CARGO1");
    QString name2 = QStringLiteral("NOME2");
    QString title2 = QStringLiteral("CARGO2");
};

/// Month names, index 0 = "Janeiro".
const QStringList &MESES();

/// Month label of the header: MESES[month − 1] + "/" + fiscal year, e.g. "Junho/2007".
QString monthLabel(int month, const QString &fiscalYear);

/// Dated place line: the city in upper case, ", " and the date as "30 de junho de 2007".
QString datedPlaceText(const QString &city, const QDate &date);

/// Date label of the date-label form: the long Brazilian date, e.g. "sábado, 30 de junho de 2007".
QString longDateText(const QDate &date);

/// The two ways a report header shows where and when it was signed.
enum class PlaceDateForm {
    Dated,     ///< one city label: upper-case city, ", " and the period's last day written out
    DateLabel, ///< the city as stored, and a separate label with a long date
};

/// Texts of the city label and of the date label (empty in the dated form).
struct PlaceAndDate {
    QString city;
    QString date;
};

/// The place-and-date texts; `lastDay` is the period's last day, `labelDate` the date of the
/// date-label form (today, or the period's last day where a report says so).
PlaceAndDate placeAndDate(PlaceDateForm form, const QString &city, const QDate &lastDay, const QDate &labelDate);

/// Entity-name label: the vínculo group's name when the report shows it and a group was typed
/// (any text, blanks included), else the entity's name.
QString entityNameText(const QString &entityName, const QString &typedGroup, const QString &groupName,
                       bool reportShowsGroup);

} // namespace tcecv::frame
