#include "Annex24ManualEntry.h"
#include "CvIn13Tc24Store.h"
#include "platform/dataset/ClientDataset.h"

namespace tcecv::app {

// Apart from the manual-entry window: the batch program prepares the store without it.
void prepareAnnex24Store(const QString &directory, tcecv::db::Connection &connection)
{
    tcecv::dataset::ClientDataset ds(QStringLiteral("dsXML"));
    CvIn13Tc24Store(directory, connection).prepare(ds);
    ds.close();
}

} // namespace tcecv::app
