#pragma once
#include "DatasetPacket.h"
#include <QIODevice>
#include <functional>

namespace tcecv::dataset {

/// Writes a dataset file: the field and index definitions, then every row; nulls are left out.
class DatasetXmlWriter {
public:
    /// The stored value of field `field` (index into fields) of row `row`.
    using RowValue = std::function<const QVariant &(size_t row, size_t field)>;

    /// Writes the whole packet; false when the device failed.
    static bool write(QIODevice &device, const std::vector<FieldDef> &fields,
                      const std::vector<std::pair<QString, QString>> &indexDefs, size_t rowCount, const RowValue &value);
};

} // namespace tcecv::dataset
