// Built when the database layer is not part of the build: in-memory use only.
#include "ClientDataset.h"
#include "DatasetError.h"

namespace tcecv::dataset {

struct ClientDataset::PendingFetch {};

void ClientDataset::PendingFetchDeleter::operator()(PendingFetch *pending) const
{
    delete pending;
}

void ClientDataset::openFromSql(bool)
{
    throw DatasetError(QStringLiteral("%1: this build has no database layer").arg(name()));
}

void ClientDataset::fetchMore(bool)
{
    m_pending.reset();
}

int ClientDataset::applyUpdates(int)
{
    throw DatasetError(QStringLiteral("%1: this build has no database layer").arg(name()));
}

} // namespace tcecv::dataset
