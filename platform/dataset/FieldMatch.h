#pragma once
#include "ClientDataset.h"
#include <QString>
#include <QVariantList>

namespace tcecv::dataset {

/// Filter predicates built from data values, for filters that must not be text.
class FieldMatch {
public:
    /// Rows whose fields ("F1;F2") equal the values exactly (text case-sensitive); an empty or null
    /// value pairs with an empty or null field. A value that cannot be of the field's type matches nothing.
    static ClientDataset::Predicate equals(const QString &fields, const QVariantList &values);
};

} // namespace tcecv::dataset
