/*
 * Writes a report file whole or not at all. The constructor opens a temporary file in the target's
 * directory: nameless through O_TMPFILE where the file system allows it, otherwise under a hidden
 * random name. Bytes pass through FdDevice's buffer, and commit() then stages the file (drains,
 * fsyncs, gives it a name) and places it (renames it over the target, fsyncs the directory). One
 * process-wide registry and its mutex track every open file. Once discardAllPending() has set the
 * registry closed, the constructor and every commit path throw ReportCancelled and the pending
 * temporary names are unlinked. OutputFileSet splits staging from placing through stage() and
 * placeAll().
 */
#include "OutputFile.h"
#include "Cancellation.h"
#include "ReportError.h"
#include "TestPause.h"
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tcecv::report {

namespace {

// Turns an errno value into the Portuguese phrase used inside error messages; any other code reads
// as "erro" followed by its number.
QString reason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("disco cheio");
    case EDQUOT: return QStringLiteral("cota de disco excedida");
    case EFBIG: return QStringLiteral("arquivo grande demais");
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EROFS: return QStringLiteral("sistema de arquivos somente para leitura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("diretório inexistente");
    case EIO: return QStringLiteral("erro de entrada e saída");
    default: return QStringLiteral("erro %1").arg(error);
    }
}

// Writes straight to the descriptor through a buffer of its own; the first failure sticks.
class FdDevice final : public QIODevice {
public:
    // Opened Unbuffered so that QIODevice adds no buffer of its own; this class's 256 KiB buffer
    // is the only one.
    explicit FdDevice(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Writes the whole buffer, looping over partial writes and retrying EINTR. Any other errno is
    // kept in m_error and stops the loop. The buffer is cleared either way, so bytes left after a
    // failure are dropped, and every later writeData() returns -1.
    bool drain()
    {
        const char* p = m_buffer.constData();
        qint64 left = m_buffer.size();
        while (left > 0 && !m_error) {
            const ssize_t n = ::write(m_fd, p, size_t(left));
            if (n < 0) {
                if (errno != EINTR) m_error = errno;
                continue;
            }
            p += n;
            left -= n;
        }
        m_buffer.clear();
        return !m_error;
    }
    int error() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Only accumulates until the buffer holds at least kChunk bytes. Smaller writes reach the
    // descriptor only at the next drain(), from stage() or pauseForTests().
    qint64 writeData(const char* data, qint64 len) override
    {
        if (m_error) return -1;
        m_buffer.append(data, len);
        if (m_buffer.size() >= kChunk && !drain()) return -1;
        return len;
    }

private:
    static constexpr qsizetype kChunk = 256 * 1024;
    int m_fd;
    int m_error = 0;
    QByteArray m_buffer;
};

} // namespace

struct OutputFile::Private {
    QString target;
    QString directory;
    int fd = -1;
    // Set when O_TMPFILE succeeded. The file then needs linkat() in stage() before it can be
    // renamed, and it disappears by itself if the process dies first.
    bool nameless = false; // O_TMPFILE: no name until staged
    QString staged;        // the temporary name, when there is one
    QString writeName;     // what writePath() gives
    bool committed = false;
    bool existed = false;
    std::unique_ptr<FdDevice> device;

    // The note about the kept previous file is added only when a file already existed at the
    // target when the object was built.
    QString message(int error) const
    {
        QString text = QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2).").arg(target, reason(error));
        if (existed) text += QStringLiteral(" O arquivo anterior foi mantido.");
        return text;
    }
    [[noreturn]] void fail(int error) { throw ReportError(message(error)); }

    // Gives a hidden name such as ".report.pdf.<16 hex digits>.tmp" in the target's own directory,
    // so the later rename never crosses file systems. The 64-bit random number is zero-padded to
    // 16 digits.
    QString freshName() const
    {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(QFileInfo(target).fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        return directory + u'/' + name;
    }
    // The device is destroyed before the descriptor is closed, so it can never write to a closed
    // or reused descriptor.
    void closeFile()
    {
        device.reset();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void unlinkStaged()
    {
        if (!staged.isEmpty()) ::unlink(QFile::encodeName(staged).constData());
        staged.clear();
    }
    // Gives the data a name beside the target, after checking and syncing every byte.
    void stage();
    void place();
};

namespace {

// live holds the Private of every OutputFile not yet discarded. closed is never set back, so after
// discardAllPending() no new file can be created or committed.
struct Registry {
    std::mutex mutex;
    std::set<void*> live; // OutputFile::Private
    bool closed = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

OutputFile::OutputFile(const QString& target) : d(std::make_unique<Private>())
{
    QFileInfo info(target);
    // A dangling link has no canonical path, so its recorded target is used instead. In both cases
    // the rename replaces the file the link points to and leaves the link itself intact.
    if (info.isSymLink()) info = QFileInfo(info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath());
    d->target = info.absoluteFilePath();
    d->directory = info.absolutePath();
    d->existed = info.exists();
    struct stat old {};
    // An existing regular file's permission bits are reapplied to the new file below. Otherwise
    // the file gets 0666 minus the umask.
    const bool keepMode = ::stat(QFile::encodeName(d->target).constData(), &old) == 0 && S_ISREG(old.st_mode);

    std::lock_guard lock(registry().mutex);
    if (registry().closed) throw ReportCancelled();
    const QByteArray dir = QFile::encodeName(d->directory);
    d->fd = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    d->nameless = d->fd >= 0;
    // These errno values would make a named file fail just the same. Any other error is taken to
    // mean that the file system lacks O_TMPFILE, and a named file is tried instead.
    if (d->fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != EACCES && errno != EROFS && errno != ENOSPC) {
        // File systems without nameless files: a hidden temporary name.
        for (int attempt = 0; attempt < 16 && d->fd < 0; ++attempt) {
            d->staged = d->freshName();
            d->fd = ::open(QFile::encodeName(d->staged).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (d->fd < 0) d->staged.clear();
            // Only a name collision (EEXIST) earns another random name, up to 16 tries; any other
            // error ends the loop.
            if (d->fd < 0 && errno != EEXIST) break;
        }
    }
    if (d->fd < 0) {
        // errno is copied at once, before the string calls below can overwrite it.
        const int error = errno;
        throw ReportError(QStringLiteral("Não foi possível criar o arquivo \"%1\" (%2).").arg(d->target, reason(error)));
    }
    if (keepMode) ::fchmod(d->fd, old.st_mode & 07777);
    d->device = std::make_unique<FdDevice>(d->fd);
    // On Linux, /proc/self/fd/N opens the nameless file, so writers that need a path can still
    // reach it.
    d->writeName = d->nameless ? QStringLiteral("/proc/self/fd/%1").arg(d->fd) : d->staged;
    registry().live.insert(d.get());
}

OutputFile::~OutputFile()
{
    discard();
}

const QString& OutputFile::target() const
{
    return d->target;
}

QIODevice& OutputFile::device()
{
    return *d->device;
}

QString OutputFile::writePath() const
{
    return d->writeName;
}

void OutputFile::Private::stage()
{
    // closeFile() resets the device, so a null device means this file was staged before; staging
    // twice does nothing.
    if (!device) return; // staged already
    if (!device->drain()) fail(device->error());
    if (::fsync(fd) != 0) fail(errno);
    if (!nameless) return closeFile();
    const QByteArray self = QStringLiteral("/proc/self/fd/%1").arg(fd).toLatin1();
    for (int attempt = 0; attempt < 16; ++attempt) {
        staged = freshName();
        // Linking the /proc/self/fd path with AT_SYMLINK_FOLLOW gives the nameless file a real
        // directory entry. Collisions retry with a new name, up to 16 times, and then fail as
        // EEXIST.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(staged).constData(), AT_SYMLINK_FOLLOW) == 0)
            return closeFile();
        staged.clear();
        if (errno != EEXIST) fail(errno);
    }
    fail(EEXIST);
}

void OutputFile::Private::place()
{
    // rename() replaces the target in one step, so readers see either the old file or the new one.
    // On failure the staged name is removed and the old file stays.
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        unlinkStaged();
        fail(error);
    }
    staged.clear();
    committed = true;
    // Syncing the directory makes the rename itself durable. Failures here are ignored, because
    // the file is already in place and committed.
    const int dirFd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void OutputFile::pauseForTests()
{
    // The bytes are in the file, not yet in place: where a test stops or kills the writer.
    if (d->device) d->device->drain();
    // Runs before the registry lock is taken, so a test paused here does not block discard() or
    // discardAllPending() in other threads.
    testPause("write", false);
}

void OutputFile::commit()
{
    pauseForTests();
    // The lock is held across stage and place, so discardAllPending() waits for a commit in
    // progress, and a commit never starts once the registry is closed.
    std::lock_guard lock(registry().mutex);
    if (registry().closed) throw ReportCancelled();
    try {
        d->stage();
        d->place();
    } catch (...) {
        // If staging or placing fails, the temporary name is removed; the descriptor is closed
        // later by discard().
        d->unlinkStaged();
        throw;
    }
}

void OutputFile::stage()
{
    pauseForTests();
    std::lock_guard lock(registry().mutex);
    if (registry().closed) throw ReportCancelled();
    try {
        d->stage();
    } catch (...) {
        // Unlike commit(), a failed stage closes the descriptor here as well.
        d->closeFile();
        d->unlinkStaged();
        throw;
    }
}

void OutputFile::placeAll(const std::vector<OutputFile*>& files, const std::function<void()>& then)
{
    std::lock_guard lock(registry().mutex);
    if (registry().closed) throw ReportCancelled();
    // Every file is staged before any is placed, so a write or sync error leaves all the targets
    // untouched. The renames then follow in the caller's order, and `then` runs while the lock is
    // still held.
    for (OutputFile* f : files) f->d->stage();
    for (OutputFile* f : files) f->d->place();
    if (then) then();
}

void OutputFile::discard()
{
    std::lock_guard lock(registry().mutex);
    // The file leaves the registry first, so discardAllPending() never touches a Private that is
    // being torn down. Calling discard() again finds fd at -1 and no staged name, and does
    // nothing.
    registry().live.erase(d.get());
    if (!d->committed) d->unlinkStaged();
    d->closeFile();
}

void OutputFile::discardAllPending()
{
    std::lock_guard lock(registry().mutex);
    registry().closed = true;
    // Only the names go: the descriptors may still be in use by the writing thread.
    for (void* live : registry().live) {
        auto* p = static_cast<Private*>(live);
        // A nameless file not yet staged has no name to remove; it vanishes once its descriptor is
        // closed.
        if (!p->committed) p->unlinkStaged();
    }
}

} // namespace tcecv::report
