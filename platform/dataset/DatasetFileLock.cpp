#include "DatasetFileLock.h"
#include "DatasetError.h"
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <atomic>

namespace tcecv::dataset {

namespace {

// Atomic, so setWaitTimeout and lock takers on other threads read and write it without the mutex.
std::atomic<int> g_timeout{10000};
// A save never holds the lock for long; one left by a crashed workstation is taken over after this.
constexpr int StaleAfterMs = 120000;

QMutex g_mutex;
QHash<QString, int> g_held; // files locked by this process → nesting depth

} // namespace

DatasetFileLock::DatasetFileLock(const QString &path)
    : m_key(QFileInfo(path).absoluteFilePath())
{
    {
        // The key is the absolute path, so different spellings of one file share the same count.
        QMutexLocker guard(&g_mutex);
        auto it = g_held.find(m_key);
        if (it != g_held.end()) {
            ++it.value();
            return;
        }
    }
    // The mutex is not held while waiting, so a long wait does not block locks on other files.
    auto lock = std::make_unique<QLockFile>(m_key + QStringLiteral(".lock"));
    lock->setStaleLockTime(StaleAfterMs);
    if (!lock->tryLock(g_timeout.load())) {
        // LockFailedError means another holder has the lock, whose host, program and process are
        // named; any other error means the lock file could not be created.
        if (lock->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, app;
            lock->getLockInfo(&pid, &host, &app);
            throw DatasetError(QStringLiteral("O arquivo \"%1\" está sendo gravado por outra estação (computador \"%2\", "
                                              "programa \"%3\", processo %4) e não pôde ser gravado agora. Nada foi "
                                              "perdido: tente novamente em alguns instantes.")
                                   .arg(m_key, host.isEmpty() ? QStringLiteral("?") : host,
                                        app.isEmpty() ? QStringLiteral("?") : app)
                                   .arg(pid));
        }
        throw DatasetError(QStringLiteral("Não foi possível criar o arquivo de bloqueio \"%1.lock\" para gravar o arquivo "
                                          "\"%1\" (a pasta não existe ou não permite gravação?).")
                               .arg(m_key));
    }
    QMutexLocker guard(&g_mutex);
    g_held.insert(m_key, 1);
    m_lock = std::move(lock);
}

DatasetFileLock::~DatasetFileLock()
{
    QMutexLocker guard(&g_mutex);
    auto it = g_held.find(m_key);
    // Only the instance that took the QLockFile has m_lock; nested ones only lower the count.
    if (it != g_held.end() && --it.value() == 0)
        g_held.erase(it);
    if (m_lock)
        m_lock->unlock();
}

void DatasetFileLock::setWaitTimeout(int milliseconds)
{
    g_timeout = milliseconds;
}

int DatasetFileLock::waitTimeout()
{
    return g_timeout.load();
}

} // namespace tcecv::dataset
