#pragma once
#include "MonthKey.h"
#include <QString>

namespace tcecv::db {
class Connection;
}
namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// The store "CVIN14.XML" of the typed values of education annexes 08 and 09, in the data
/// directory of the fiscal year: creation, preparation of a month and saving of a month.
///
/// A save writes only the month being typed: under the file's lock it reads the file as it is
/// now, replaces that month's records, carries the year-to-date amounts into the later months
/// and writes the file whole. So two workstations typing other months or annexes never undo each
/// other's work.
class CvIn14Store {
public:
    /// `directory` is the data directory (kind "D"), ending with a separator.
    CvIn14Store(const QString &directory, tcecv::db::Connection &connection);

    QString path() const { return m_path; }
    bool exists() const;

    /// Makes an empty store file when none exists.
    void create() const;
    /// Loads the store into `ds` with index "INDICE" and the month's filter; when the month has
    /// no records, fills it (January from CVE1, later months from the previous month) and saves.
    /// Returns whether records were made.
    bool prepareMonth(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;
    /// Replaces the month's records in `ds` (filtered on the month) by fresh ones, as preparing
    /// an empty month makes them, and saves; nothing typed in the month is kept.
    void restartMonth(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;
    /// Writes the month's records of `ds` (filtered on the month) to the file and updates the
    /// later months' carried amounts.
    void saveMonth(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;

private:
    void fillMonth(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;
    void fillFromLineDefinitions(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;
    void fillFromPreviousMonth(tcecv::dataset::ClientDataset &ds, const MonthKey &key) const;

    QString m_path;
    tcecv::db::Connection &m_connection;
};

} // namespace tcecv::app
