#pragma once
#include <QString>
#include <functional>

namespace tcecv::dataset {

class ClientDataset;

/// A file of values typed by the user, kept as one whole dataset in the year's data directory:
/// made empty once, read with a report of what is wrong when it cannot be, never replaced then.
namespace TypedValuesFile {

/// Defines the file's record layout on a closed dataset.
using Layout = std::function<void(ClientDataset &)>;

/// Makes an empty file of that layout unless one exists (looked at again under the file's lock,
/// so two workstations starting at once make it once).
void createEmpty(const QString &path, const Layout &layout);

/// Loads the file into `ds`. A file that cannot be read (damaged, written by a newer version, a
/// file of other fields) raises a DatasetError::fileProblem naming the file, `kind` (what the
/// file holds, e.g. "dos anexos 08 e 09") and the fields it lacks; the file is left as it is.
void load(ClientDataset &ds, const QString &path, const Layout &layout, const QString &kind);

} // namespace TypedValuesFile

} // namespace tcecv::dataset
