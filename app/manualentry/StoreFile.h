#pragma once
#include <QString>

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// Loads a typed-values store into `ds`. A file this program cannot read (damaged, written by a
/// newer version, or lacking fields of `layout`) raises a file problem in Portuguese that names
/// the file, what it lacks and that it was kept; `storeName` says what the file should have been
/// ("arquivo de valores digitados dos anexos 08 e 09").
void loadStoreFile(tcecv::dataset::ClientDataset &ds, const QString &path,
                   const tcecv::dataset::ClientDataset &layout, const QString &storeName);

} // namespace tcecv::app
