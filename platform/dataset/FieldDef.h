#pragma once
#include "FieldType.h"
#include <QString>
#include <optional>

namespace tcecv::dataset {

class ClientDataset;

/// Definition of one field: name, type, kind and the settings of lookups and ranges.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;        ///< String: maximum characters
    int precision = 0;   ///< Bcd: total digits (0: up to 18)
    int scale = 0;       ///< Bcd: decimals
    FieldKind kind = FieldKind::Data;
    bool required = false;
    QString displayFormat; ///< numeric pattern such as "#,0.00;-#,0.00"
    std::optional<double> minValue; ///< numeric range enforced on assignment, when set
    std::optional<double> maxValue;

    // Lookup fields: this dataset's keyFields ("PODER;ORGAO") → lookupDataset's lookupKeyFields → lookupResultField.
    ClientDataset *lookupDataset = nullptr; ///< must outlive the dataset that reads the field
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;

    QString origin; ///< source table of a column read from SQL (for applying updates)

    static FieldDef integer(const QString &name) { return make(name, FieldType::Integer); }
    static FieldDef largeInt(const QString &name) { return make(name, FieldType::LargeInt); }
    static FieldDef string(const QString &name, int size) { FieldDef d = make(name, FieldType::String); d.size = size; return d; }
    static FieldDef floating(const QString &name) { return make(name, FieldType::Float); }
    static FieldDef currency(const QString &name) { return make(name, FieldType::Currency); }
    static FieldDef bcd(const QString &name, int precision, int scale)
    {
        FieldDef d = make(name, FieldType::Bcd);
        d.precision = precision;
        d.scale = scale;
        return d;
    }
    static FieldDef date(const QString &name) { return make(name, FieldType::Date); }
    static FieldDef timestamp(const QString &name) { return make(name, FieldType::Timestamp); }
    static FieldDef memo(const QString &name) { return make(name, FieldType::Memo); }
    static FieldDef blob(const QString &name) { return make(name, FieldType::Blob); }
    static FieldDef boolean(const QString &name) { return make(name, FieldType::Boolean); }
    /// A lookup field of the given result type.
    static FieldDef lookup(const QString &name, FieldType type, const QString &keyFields, ClientDataset *dataset,
                           const QString &lookupKeyFields, const QString &resultField, int size = 0)
    {
        FieldDef d = make(name, type);
        d.kind = FieldKind::Lookup;
        d.size = size;
        d.keyFields = keyFields;
        d.lookupDataset = dataset;
        d.lookupKeyFields = lookupKeyFields;
        d.lookupResultField = resultField;
        return d;
    }

    FieldDef &calculated() { kind = FieldKind::Calculated; return *this; }
    FieldDef &internalCalc() { kind = FieldKind::InternalCalc; return *this; }
    FieldDef &withRequired(bool on = true) { required = on; return *this; }
    FieldDef &withDisplayFormat(const QString &format) { displayFormat = format; return *this; }
    FieldDef &withRange(double low, double high) { minValue = low; maxValue = high; return *this; }

    /// Whether rows hold the value (data and internally calculated fields).
    bool isStored() const { return kind == FieldKind::Data || kind == FieldKind::InternalCalc; }

private:
    static FieldDef make(const QString &name, FieldType type)
    {
        FieldDef d;
        d.name = name;
        d.type = type;
        return d;
    }
};

} // namespace tcecv::dataset
