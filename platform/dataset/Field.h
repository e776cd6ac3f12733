#pragma once
#include "Currency.h"
#include "FieldDef.h"
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tcecv::dataset {

class ClientDataset;

/// A handle on one field of a dataset, reading and writing the dataset's active row.
/// Cheap to copy; it finds its field again by name when the dataset's fields change.
class Field {
public:
    Field(ClientDataset *dataset, int index);

    const FieldDef &def() const;
    QString name() const { return m_name; }
    FieldType type() const { return def().type; }
    FieldKind kind() const { return def().kind; }
    int size() const { return def().size; }
    int index() const;
    ClientDataset &dataset() const { return *m_dataset; }

    bool isNull() const;
    QVariant value() const;        ///< null, or the value in a plain Qt form (Currency for money)
    QString asString() const;      ///< empty for null; dates "dd/MM/yyyy"; numbers with '.'
    int asInteger() const;         ///< null reads 0
    qint64 asLargeInt() const;     ///< null reads 0
    double asFloat() const;        ///< null reads 0
    Currency asCurrency() const;   ///< null reads 0
    QDateTime asDateTime() const;  ///< null reads an invalid date-time
    QDate asDate() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    /// The text for display: numbers through the display format, otherwise asString().
    QString displayText() const;

    /// Writes the active row (edit/insert state, or the calc handler for calculated fields).
    void setValue(const QVariant &value) const;
    void setAsString(const QString &value) const { setValue(value); }
    void setAsInteger(qint64 value) const { setValue(qlonglong(value)); }
    void setAsFloat(double value) const { setValue(value); }
    void setAsCurrency(Currency value) const { setValue(QVariant::fromValue(value)); }
    void setAsDateTime(const QDateTime &value) const { setValue(value); }
    void setAsDate(const QDate &value) const { setValue(value); }
    void setAsBoolean(bool value) const { setValue(value); }
    void clear() const { setValue(QVariant()); }

    void setRequired(bool on) const;
    void setDisplayFormat(const QString &format) const;

private:
    ClientDataset *m_dataset;
    mutable int m_index;
    QString m_name;
};

} // namespace tcecv::dataset
