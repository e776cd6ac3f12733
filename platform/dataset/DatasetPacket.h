#pragma once
#include "FieldDef.h"
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace tcecv::dataset {

/// The content of a dataset file: stored field definitions, index definitions and rows
/// (values in stored form, in the fields' order, rows in insertion order).
struct DatasetPacket {
    std::vector<FieldDef> fields;
    std::vector<std::pair<QString, QString>> indexDefs; ///< name, "F1;F2"
    std::vector<std::vector<QVariant>> rows;
};

} // namespace tcecv::dataset
