#pragma once
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include <QStringList>

namespace tcecv::dataset::testing {

/// The values of one field over the visible rows, in the current order; the cursor ends at the last row.
inline QStringList column(ClientDataset &ds, const QString &field)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(field).asString();
    return out;
}

/// Runs code and returns the DatasetError text it raised, or "" when none.
template <typename F>
QString errorOf(F &&code)
{
    try {
        code();
    } catch (const DatasetError &e) {
        return e.message();
    }
    return {};
}

} // namespace tcecv::dataset::testing
