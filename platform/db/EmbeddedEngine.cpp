#include "EmbeddedEngine.h"
#include <ibase.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <mutex>
#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace tcecv::db {

namespace {

bool isEngineRoot(const QString &dir)
{
    return !dir.isEmpty() && QFileInfo::exists(dir + QStringLiteral("/firebird.msg"))
        && QFileInfo(dir + QStringLiteral("/plugins")).isDir();
}

QString prepared;

enum class Mirror { Check, Update };

// `to` gets a link to every entry of `from` but firebird.conf. The character set modules are
// refused through a link, so the intl directory is a real one holding copies of them.
// Checking changes nothing: it is false as soon as something would have to change.
bool mirror(const QString &from, const QString &to, bool top, Mirror mode)
{
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString name = entry.fileName();
        if (top && name == QLatin1String("firebird.conf"))
            continue;
        const QString target = to + QLatin1Char('/') + name;
        const QFileInfo current(target);
        if (top && name == QLatin1String("intl")) {
            if (mode == Mirror::Check) {
                if (current.isSymLink() || !current.isDir() || !mirror(entry.absoluteFilePath(), target, false, mode))
                    return false;
                continue;
            }
            if (current.isSymLink())
                QFile::remove(target);
            if (!QDir().mkpath(target) || !mirror(entry.absoluteFilePath(), target, false, mode))
                return false;
            continue;
        }
        if (!top && name.endsWith(QLatin1String(".so"))) {
            if (!current.isSymLink() && current.isFile() && current.size() == entry.size()
                && current.lastModified() >= entry.lastModified())
                continue;
            if (mode == Mirror::Check)
                return false;
            QFile::remove(target);
            const QString partial = target + QStringLiteral(".part");
            QFile::remove(partial);
            if (!QFile::copy(entry.absoluteFilePath(), partial) || !QFile::rename(partial, target))
                return false;
            continue;
        }
        if (current.isSymLink() && current.symLinkTarget() == entry.absoluteFilePath())
            continue;
        if (mode == Mirror::Check)
            return false;
        if (current.exists() || current.isSymLink())
            QFile::remove(target);
        if (!QFile::link(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

QString setUp()
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return {}; // the administrator chose a configuration
    const QString installed = EmbeddedEngine::installedRoot();
    const QString own = EmbeddedEngine::ownRoot();
    if (installed.isEmpty() || own.isEmpty() || !QDir().mkpath(own))
        return {};
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile installedConf(installed + QStringLiteral("/firebird.conf"));
    QByteArray installedText;
    if (installedConf.open(QIODevice::ReadOnly))
        installedText = installedConf.readAll();
    const QByteArray text = EmbeddedEngine::configuration(installedText);
    const QString confPath = own + QStringLiteral("/firebird.conf");
    const auto confIsCurrent = [&] {
        QFile existing(confPath);
        return existing.open(QIODevice::ReadOnly) && existing.readAll() == text;
    };
    // Usually the directory is as the last start left it: nothing to write, no lock to take.
    if (mirror(installed, own, true, Mirror::Check) && confIsCurrent()) {
        qputenv("FIREBIRD", QFile::encodeName(own));
        return own;
    }
    // Two programs starting at once build the same directory one after the other.
    QLockFile lock(own + QStringLiteral("/.tcecv.lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        return {};
    if (!mirror(installed, own, true, Mirror::Update))
        return {};
    if (!confIsCurrent()) {
        QSaveFile conf(confPath);
        if (!conf.open(QIODevice::WriteOnly) || conf.write(text) != text.size() || !conf.commit())
            return {};
    }
    qputenv("FIREBIRD", QFile::encodeName(own));
    return own;
}

} // namespace

QString EmbeddedEngine::prepare()
{
    static std::once_flag once;
    std::call_once(once, [] { prepared = setUp(); });
    return prepared;
}

QString EmbeddedEngine::installedRoot()
{
    QStringList candidates;
#ifdef Q_OS_UNIX
    // Beside the client library actually loaded: <libdir>/firebird/3.0 (Debian) or <root>/lib/..
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&isc_attach_database), &info) && info.dli_fname) {
        const QString libDir = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
        candidates << libDir + QStringLiteral("/firebird/3.0") << libDir + QStringLiteral("/firebird")
                   << QFileInfo(libDir).path();
    }
#endif
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/firebird/3.0")
               << QStringLiteral("/usr/lib64/firebird") << QStringLiteral("/opt/firebird");
    for (const QString &dir : std::as_const(candidates))
        if (isEngineRoot(dir))
            return QDir(dir).absolutePath();
    return {};
}

QString EmbeddedEngine::ownRoot()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir() || !QFileInfo(base).isWritable())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/tcecv/firebird-3.0");
}

QByteArray EmbeddedEngine::configuration(const QByteArray &installed)
{
    // Only the settings: the engine reads this file a character at a time on every start,
    // and the installed one is mostly comments.
    QByteArray out = "# Written by TCE-CV from the settings of the installed firebird.conf at every start:\n"
                     "# local databases are shared by the program's processes (the window and batch runs).\n";
    bool cachePages = false;
    for (const QByteArray &line : installed.split('\n')) {
        const qsizetype comment = line.indexOf('#');
        const QByteArray setting = (comment < 0 ? line : line.left(comment)).trimmed();
        if (setting.isEmpty())
            continue;
        const QByteArray key = setting.split('=').value(0).trimmed().toLower();
        if (key == "servermode")
            continue;
        cachePages = cachePages || key == "defaultdbcachepages";
        out += setting + '\n';
    }
    out += "ServerMode = SuperClassic\n";
    // SuperClassic keeps a cache per attachment, sized for classic servers by default; the
    // reports read much, from few attachments.
    if (!cachePages)
        out += "DefaultDbCachePages = 2048\n";
    return out;
}

} // namespace tcecv::db
