#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace tcecv::report {

/// A file written whole or not at all. The bytes go to a temporary file in the target's
/// directory (nameless where the system allows it, so that a killed process leaves nothing);
/// commit() checks every write, syncs, closes and renames it over the target. Until then, and
/// whenever anything fails, the previous file stays as it was. Errors are ReportErrors with a
/// Portuguese message naming the target.
class OutputFile {
public:
    /// Creates the temporary file. A target that is a symbolic link is written through the link.
    explicit OutputFile(const QString& target);
    ~OutputFile(); ///< drops the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// The file as it will be named (the link's target when the name was a symbolic link).
    const QString& target() const;
    /// Where the bytes go, open for writing.
    QIODevice& device();
    /// A name that opens the temporary file, for writers that take a file name; they must have
    /// closed it before commit().
    QString writePath() const;
    /// Checks, syncs and puts the file in place; throws ReportError and leaves the old file.
    void commit();
    /// Drops the temporary file now.
    void discard();

    /// Removes every temporary file still being written by the process and refuses new ones;
    /// for a process that is being stopped. Waits for a commit in progress to end.
    static void discardAllPending();

private:
    void pauseForTests();
    /// Checks, syncs and names the file beside the target, closing its descriptor.
    void stage();
    /// Under one lock: puts each staged file in place, in order, then runs `then`.
    static void placeAll(const std::vector<OutputFile*>& files, const std::function<void()>& then);
    struct Private;
    std::unique_ptr<Private> d;
    friend class OutputFileSet;
};

} // namespace tcecv::report
