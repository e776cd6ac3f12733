#pragma once
#include <QString>
#include <functional>

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::annexes {

/// The working file of annex 09 ("CVX9.XML" for 09(a), "CVX9B.XML" for 09(b)) in the year's data
/// directory: every month's lines, the typed and imported values among them.
///
/// Every change is a read-modify-write under the file's lock (update()): the file as it is now,
/// changed, written whole under a temporary name and renamed over it. An interrupted save leaves
/// the previous file whole; two windows changing different months never undo each other; a file
/// that cannot be read is reported and never written over.
class Cvx9File {
public:
    /// `directory` is the data directory (kind "D"), ending with a separator.
    Cvx9File(const QString &directory, const QString &fileName);

    /// MES, LINHA, GRUPO, NOME (70), EMPMES, EMPANO, PERCE (money), SOMA (1), QUANT.
    static void defineFields(tcecv::dataset::ClientDataset &ds);
    /// The index "INDICE" on "MES;GRUPO;LINHA" made current.
    static void setIndex(tcecv::dataset::ClientDataset &ds);

    QString path() const { return m_path; }
    bool exists() const;
    /// An empty working file when none exists.
    void create() const;
    /// The whole file into `ds`, its fields defined here, with the index and filter `ds` has.
    void load(tcecv::dataset::ClientDataset &ds) const;
    /// The file as it is now (made empty when absent), changed by `change`, written whole.
    void update(const std::function<void(tcecv::dataset::ClientDataset &)> &change) const;
    /// Whether the month has lines of groups 1 to 3.
    bool monthHasRows(int month) const;

private:
    QString m_path;
};

/// Removes the rows of `ds` that pass `filter`; the filter is cleared afterwards.
void deleteRows(tcecv::dataset::ClientDataset &ds, const QString &filter);

} // namespace tcecv::annexes
