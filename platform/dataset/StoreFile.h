#pragma once
#include <QString>

namespace tcecv::dataset {

class ClientDataset;

/// Loads a typed-values store into `ds`. A file this program cannot read (damaged, written by a
/// newer version, or lacking fields of `layout`) raises a file problem in Portuguese that names
/// the file, what it lacks and that it was kept; `storeName` says what the file should have been
/// ("arquivo de valores digitados dos anexos 08 e 09").
void loadStoreFile(ClientDataset &ds, const QString &path,
                   const ClientDataset &layout, const QString &storeName);

/// Makes an empty store file with the fields of `layout` unless one exists (looked at again under
/// the file's lock, so two workstations starting at once make it once).
void createStoreFile(const QString &path, const ClientDataset &layout);

} // namespace tcecv::dataset
