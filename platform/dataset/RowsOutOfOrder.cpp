/*
 * Builds the error's message, prefixed with the dataset's name.
 */
#include "RowsOutOfOrder.h"

namespace tcecv::dataset {

RowsOutOfOrder::RowsOutOfOrder(const QString &dataset)
    : DatasetError(QStringLiteral("%1: rows arrived out of the index order").arg(dataset))
{
}

} // namespace tcecv::dataset
