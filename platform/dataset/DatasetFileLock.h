#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace tcecv::dataset {

/// The lock file beside a dataset file ("<file>.lock") that makes workstations sharing a
/// directory write the file one at a time. Taking it waits a bounded time, then raises a
/// DatasetError naming the computer and program that hold it. Within this process the lock
/// is re-entrant: a save inside a held lock does not wait for itself.
class DatasetFileLock {
public:
    explicit DatasetFileLock(const QString &path);
    ~DatasetFileLock();
    DatasetFileLock(const DatasetFileLock &) = delete;
    DatasetFileLock &operator=(const DatasetFileLock &) = delete;

    /// How long taking the lock may wait, in milliseconds (10 s unless set).
    static void setWaitTimeout(int milliseconds);
    static int waitTimeout();

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tcecv::dataset
