/*
 * Locates the program directory and the configuration files in it, matching file names without
 * regard to case when the exact name is absent.
 */
#include "ProgramDirectory.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tcecv::app {

QString programDirectory()
{
    // A relative override is resolved against the current directory and cleaned.
    const QString overridden = qEnvironmentVariable("VORP_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (tools, early start-up).
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.symLinkTarget()).absolutePath();
    return QDir::currentPath();
}

QString configFilePath(const QString &directory, const QString &name)
{
    const QDir dir(directory);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // The listing is sorted by name and includes hidden files, so among several case variants the
    // first in that order wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

QString vorpIniPath()
{
    return configFilePath(programDirectory(), QStringLiteral("Vorp.ini"));
}

QString zurozurIniPath()
{
    return configFilePath(programDirectory(), QStringLiteral("zurozur.ini"));
}

QString settingsIniPath()
{
    return configFilePath(programDirectory(), QStringLiteral("tcecv.ini"));
}

} // namespace tcecv::app
