// Built when the database layer is not part of the build: in-memory use only.
#include "ClientDataset.h"
#include "DatasetError.h"

namespace tcecv::dataset {

void ClientDataset::openFromSql()
{
    throw DatasetError(QStringLiteral("%1: this build has no database layer").arg(name()));
}

int ClientDataset::applyUpdates(int)
{
    throw DatasetError(QStringLiteral("%1: this build has no database layer").arg(name()));
}

} // namespace tcecv::dataset
