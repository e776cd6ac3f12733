#pragma once
#include "Currency.h"
#include "FieldDef.h"
#include <QDateTime>
#include <QVariant>
#include <optional>

namespace tcecv::dataset {

/// Conversions between what callers assign or read and what a field stores.
///
/// Stored forms: Integer int, LargeInt qlonglong, Float double, Currency and Bcd qlonglong scaled
/// (10^4 and 10^scale), Date QDate, Timestamp QDateTime, String/Memo QString (empty text is null),
/// Blob QByteArray, Boolean bool; null is an invalid QVariant.
class ValueConvert {
public:
    /// The stored form of a value assigned to a field; raises the platform's conversion and range errors.
    static QVariant toStored(const FieldDef &def, const QVariant &value);

    static QString toString(const FieldDef &def, const QVariant &stored);
    static double toDouble(const FieldDef &def, const QVariant &stored);      ///< null reads 0
    static qint64 toInt64(const FieldDef &def, const QVariant &stored);       ///< null reads 0
    static Currency toCurrency(const FieldDef &def, const QVariant &stored);  ///< null reads 0
    static QDateTime toDateTime(const FieldDef &def, const QVariant &stored); ///< null reads invalid
    static bool toBool(const FieldDef &def, const QVariant &stored);
    /// The value in a plain Qt form (Currency/Bcd as Currency when scale ≤ 4, else double).
    static QVariant toPlain(const FieldDef &def, const QVariant &stored);

    /// Orders two stored values of one field: nulls first; text as compareText.
    static int compare(const FieldDef &def, const QVariant &a, const QVariant &b);
    /// Whether two stored values of one field are the same (null equals null; text exactly).
    static bool equals(const FieldDef &def, const QVariant &a, const QVariant &b);
    /// Orders text as Brazilian users read it ("Á" before "B"), case-sensitive; texts that collate
    /// alike but differ are ordered by code point, so only equal texts compare 0.
    static int compareText(const QString &a, const QString &b);

    /// Strict number reading ("-12", "3.5", "3,5", "1e3"), no grouping; nullopt when invalid.
    static std::optional<double> parseNumber(const QString &text);
    /// "dd/mm/yyyy" (also "yyyy-mm-dd"), optionally followed by " hh:mm[:ss]".
    static std::optional<QDateTime> parseDateTime(const QString &text);
};

} // namespace tcecv::dataset
