#pragma once
#include "platform/dataset/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tcecv::report {

using dataset::Currency;

/// Display formats of the reports, always with Brazilian Portuguese separators and names
/// ("." thousands, "," decimals, "março"), whatever the machine's locale.
///
/// Number masks are those of the grid (dataset::DisplayFormat); without a mask a number prints plain.
/// Date masks: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm, yy yyyy,
/// h hh, n nn (minutes), s ss, quoted literals; letters are case-insensitive.
class DisplayFormat {
public:
    static QString formatNumber(double value, const QString& mask);
    /// Money, from its exact digits.
    static QString formatNumber(Currency value, const QString& mask);
    static QString formatDate(const QDateTime& value, const QString& mask);
    static QString formatDate(const QDate& value, const QString& mask)
    {
        return formatDate(QDateTime(value, QTime(0, 0)), mask);
    }
    /// Short date "dd/mm/yyyy".
    static QString shortDate(const QDate& date);
    /// Long date, e.g. "sábado, 31 de março de 2007".
    static QString longDate(const QDate& date);
    /// Month name in lower case, 1..12.
    static QString monthName(int month);

    /// Text of a field value as a data component shows it: null blank, numbers by mask (plain
    /// without one), dates "dd/mm/yyyy" (timestamps print their date), strings as they are.
    static QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero = false);

    /// True when the variant holds money (dataset::Currency).
    static bool isMoney(const QVariant& value);
    /// True when the variant holds a number (integers, money, floating point; numeric strings excluded).
    static bool isNumeric(const QVariant& value);
    static bool isIntegral(const QVariant& value);
};

} // namespace tcecv::report
