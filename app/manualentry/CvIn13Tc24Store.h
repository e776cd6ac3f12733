#pragma once
#include <QString>

namespace tcecv::db {
class Connection;
}
namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// The store "CVIN13TC24.XML" of annex 24's securities in the data directory of the fiscal year:
/// creation, preparation (the fill from the ledger's 333 accounts while it is empty) and saving.
/// The store has no month: it is one list for the whole year, written whole under its lock.
class CvIn13Tc24Store {
public:
    /// `directory` is the data directory (kind "D"), ending with a separator.
    CvIn13Tc24Store(const QString &directory, tcecv::db::Connection &connection);

    QString path() const { return m_path; }
    bool exists() const;

    /// Makes an empty store file when none exists.
    void create() const;
    /// Loads the store into `ds` with index "INDICE"; when it holds no record, fills it from the
    /// ledger and saves. Returns whether records were made.
    bool prepare(tcecv::dataset::ClientDataset &ds) const;
    /// Drops every record of `ds`, fills it again from the ledger and saves: what was typed is lost.
    void restart(tcecv::dataset::ClientDataset &ds) const;
    /// Writes `ds` (a pending edit posted first) to the file, whole.
    void save(tcecv::dataset::ClientDataset &ds) const;

    /// The fill from the ledger into an empty `ds`: one record per vínculo pair and 333 account
    /// with an opening entry (1 January) or other entries of the year.
    void fillFromLedger(tcecv::dataset::ClientDataset &ds) const;

private:
    QString m_path;
    tcecv::db::Connection &m_connection;
};

} // namespace tcecv::app
