/*
 * Builds a row predicate that tests several named fields against values, checking once when built
 * that the name and value counts agree; on each call it looks every field up by name, converts its
 * value to the stored form and compares with ValueConvert.
 */
#include "FieldMatch.h"
#include "DatasetError.h"
#include "ValueConvert.h"

namespace tcecv::dataset {

ClientDataset::Predicate FieldMatch::equals(const QString &fields, const QVariantList &values)
{
    QStringList names;
    for (const QString &n : fields.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    if (names.size() != values.size())
        throw DatasetError(QStringLiteral("%1 values given for %2 fields").arg(values.size()).arg(names.size()));
    // A value that cannot be converted to its field's type makes the row fail, rather than
    // throwing from inside the predicate.
    return [names, values](ClientDataset &ds) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const Field f = ds.fieldByName(names[i]);
            QVariant wanted;
            try {
                wanted = ValueConvert::toStored(f.def(), values[i]);
            } catch (const DatasetError &) {
                return false;
            }
            if (!ValueConvert::equals(f.def(), ds.storedValue(f.index()), wanted))
                return false;
        }
        return true;
    };
}

} // namespace tcecv::dataset
