/*
 * Derives the file name for each page of a one-file-per-page export from the chosen path.
 */
#include "PageFiles.h"
#include <QDir>
#include <QFileInfo>

namespace tcecv::report {

QString pageFileName(const QString& path, int page)
{
    if (page == 0) return path;
    const QFileInfo fi(path);
    const QString suffix = fi.suffix();
    // Only the last suffix and its dot are stripped: "a.tar.gz" at page 1 gives "a.tar_2.gz".
    const QString stem = suffix.isEmpty() ? fi.fileName() : fi.fileName().left(fi.fileName().size() - suffix.size() - 1);
    const QString name = stem + QStringLiteral("_%1").arg(page + 1) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return fi.dir().filePath(name);
}

} // namespace tcecv::report
