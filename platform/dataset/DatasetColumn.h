#pragma once
#include <QString>

namespace tcecv::dataset {

/// One grid column over a dataset field: the field, its title and whether typing is allowed.
struct DatasetColumn {
    QString field;
    QString title;
    bool readOnly = false;
};

} // namespace tcecv::dataset
