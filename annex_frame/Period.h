#pragma once
#include <QDate>
#include <QString>

namespace tcecv::frame {

/// Where January's period starts. The annexes that list payments or compare the month's
/// movement start on the 2nd, leaving out the opening entries of 1 January.
enum class JanuaryStart { FirstDay, SecondDay };

/// First and last day of the reference month.
struct Period {
    QDate inicio;
    QDate fim;
};

/// The period of reference month 1..12 of the fiscal year `year` (the text of CADCLI.MEXER).
/// ConversionError ("'…' is not a valid date") when the month or year makes no date.
Period periodOfMonth(int month, const QString &year, JanuaryStart january);
Period periodOfMonth(int month, int year, JanuaryStart january);

/// "DD.MM.YYYY", the form some statements take dates in.
QString formatDotted(const QDate &date);
/// "MM/DD/YYYY", the other literal form of the statements.
QString formatMonthFirst(const QDate &date);

} // namespace tcecv::frame
