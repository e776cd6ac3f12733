/*
 * A light handle over one column of a ClientDataset. Each read fetches the stored value of the
 * dataset's active row and converts it through ValueConvert by the field's definition, and each
 * write or setting is forwarded to the dataset by index. The index is rechecked by name on every
 * call, so a handle survives the dataset being reopened with other columns.
 */
#include "Field.h"
#include "ClientDataset.h"
#include "DatasetError.h"
#include "DisplayFormat.h"
#include "ValueConvert.h"

namespace tcecv::dataset {

Field::Field(ClientDataset *dataset, int index)
    : m_dataset(dataset)
    , m_index(index)
    , m_name(dataset->fieldDef(index).name)
{
}

int Field::index() const
{
    // The dataset's fields change when it is reopened with other columns; find ours again.
    if (m_index >= m_dataset->fieldCount() || m_dataset->fieldDef(m_index).name != m_name) {
        m_index = m_dataset->fieldIndex(m_name);
        if (m_index < 0)
            throw DatasetError::fieldNotFound(m_dataset->name(), m_name);
    }
    return m_index;
}

const FieldDef &Field::def() const
{
    return m_dataset->fieldDef(index());
}

bool Field::isNull() const
{
    const QVariant v = m_dataset->storedValue(index());
    return !v.isValid() || v.isNull();
}

QVariant Field::value() const
{
    return ValueConvert::toPlain(def(), m_dataset->storedValue(index()));
}

QString Field::asString() const
{
    return ValueConvert::toString(def(), m_dataset->storedValue(index()));
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    return ValueConvert::toInt64(def(), m_dataset->storedValue(index()));
}

double Field::asFloat() const
{
    return ValueConvert::toDouble(def(), m_dataset->storedValue(index()));
}

Currency Field::asCurrency() const
{
    return ValueConvert::toCurrency(def(), m_dataset->storedValue(index()));
}

QDateTime Field::asDateTime() const
{
    return ValueConvert::toDateTime(def(), m_dataset->storedValue(index()));
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

bool Field::asBoolean() const
{
    return ValueConvert::toBool(def(), m_dataset->storedValue(index()));
}

QByteArray Field::asBytes() const
{
    const QVariant v = m_dataset->storedValue(index());
    // Byte arrays are returned untouched; anything else goes through its text form, encoded as
    // UTF-8.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return ValueConvert::toString(def(), v).toUtf8();
}

QString Field::displayText() const
{
    const FieldDef &d = def();
    const QVariant v = m_dataset->storedValue(index());
    // The display format applies only to numeric fields holding a value; a null field, a
    // non-numeric field or one without a format shows the asString text.
    if (!d.displayFormat.isEmpty() && isNumericType(d.type) && v.isValid() && !v.isNull())
    {
        const QVariant plain = ValueConvert::toPlain(d, v);
        // Money keeps the exact Currency path; other numeric types are formatted as double.
        if (plain.typeId() == qMetaTypeId<Currency>())
            return DisplayFormat::format(d.displayFormat, plain.value<Currency>());
        return DisplayFormat::format(d.displayFormat, ValueConvert::toDouble(d, v));
    }
    return ValueConvert::toString(d, v);
}

void Field::setValue(const QVariant &value) const
{
    m_dataset->setStoredValue(index(), value);
}

void Field::setRequired(bool on) const
{
    m_dataset->setFieldRequired(index(), on);
}

void Field::setDisplayFormat(const QString &format) const
{
    m_dataset->setFieldDisplayFormat(index(), format);
}

} // namespace tcecv::dataset
