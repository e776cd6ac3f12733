#pragma once
#include <QDate>
#include <QString>

namespace tcecv::dataset {

/// Builds pieces of text filters from data values so that no value can change the filter's shape.
class FilterLiteral {
public:
    /// The value as a quoted literal with inner quotes doubled ("O'BRIEN" → 'O''BRIEN').
    static QString quote(const QString &value);
    /// A test that a text field equals the value exactly: "F = 'v'", or "F = null" for an empty
    /// value; a value ending in '*' (a prefix test after '=') is tested as a closed range instead.
    /// Raises DatasetError when the field name is not a plain identifier.
    static QString equals(const QString &field, const QString &value);
    /// A date literal as date fields compare it: 'dd/mm/yyyy'.
    static QString date(const QDate &value);
    /// The field name, checked to be a plain identifier.
    static QString identifier(const QString &field);
};

} // namespace tcecv::dataset
