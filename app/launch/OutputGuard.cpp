/*
 * Decides whether a report may be written to a path. Each path is first resolved to what the file
 * system would reach, then compared case-folded with three things. It is refused if it is the open
 * database (same name, or same device and inode), lies below an ARQ<year> directory of a data
 * root, or is an .RTM file directly in the template directory. forConfiguredYear builds the guard
 * from Vorp.ini: a local database adds its file, and a server adds the server directory as a
 * second root. refusal gives the reason and check turns it into a ReportError.
 */
#include "OutputGuard.h"
#include "app/config/DirectoryResolver.h"
#include "app/config/VorpConfig.h"
#include "app/data/Tdm.h"
#include "platform/report/ReportError.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace tcecv::app {

namespace {

// The path as the file system will reach it: absolute, links followed, "." and ".." gone.
QString resolved(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // At most 32 links are followed, so a cycle of links ends the loop; canonicalFilePath is empty
    // for a dangling link.
    for (int hops = 0; info.isSymLink() && hops < 32; ++hops) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        info = QFileInfo(info.symLinkTarget()); // a dangling link: where it would write
    }
    // A path that does not exist yet, such as a new report, keeps its name under its canonical
    // parent; with no existing parent it stays absolute and cleaned.
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? info.absoluteFilePath() : parent + QLatin1Char('/') + info.fileName();
}

QString folded(const QString &path)
{
    return path.toCaseFolded();
}

bool sameFile(const QString &a, const QString &b)
{
    // Same device and inode means another name for the same file, such as a hard link; a path that
    // cannot be stat'ed never matches.
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

OutputGuard::OutputGuard(QStringList roots, QString templateDirectory, QString database)
    : m_templates(std::move(templateDirectory)), m_database(std::move(database))
{
    // Blank roots, such as an unset server directory, are dropped before resolving.
    for (const QString &root : roots)
        if (!root.trimmed().isEmpty())
            m_roots << resolved(root);
}

OutputGuard OutputGuard::forConfiguredYear()
{
    const VorpConfig config = VorpConfig::loadDefault();
    QStringList roots{config.caminhoBaseDados};
    QString database;
    if (config.servidor.isEmpty()) {
        Tdm *module = Tdm::instance();
        // The database of the open connection is preferred; without a connection the configured
        // connection string is used.
        database = module && module->isConnected() ? module->Conexao().params().database
                                                   : databaseConnectionString(config);
    } else {
        roots << config.diretorioServidor; // the server's data as this workstation sees it
    }
    return OutputGuard(roots, resolveDirectory(config, QStringLiteral("RTM")), database);
}

QString OutputGuard::refusal(const QString &path) const
{
    const QString target = resolved(path);
    const QString name = folded(target);
    const QString shown = QDir::toNativeSeparators(path);
    if (!m_database.isEmpty()) {
        const QString database = resolved(m_database);
        if (name == folded(database) || sameFile(target, database))
            return QStringLiteral("O arquivo de saída \"%1\" é o banco de dados aberto; escolha outro nome.").arg(shown);
    }
    static const QRegularExpression year(QStringLiteral("^arq\\d{4}$"));
    for (const QString &root : m_roots) {
        // The trailing slash keeps a root such as /data from matching /database. For example, root
        // /data and path /data/ARQ2024/out.pdf give the first segment arq2024, which the pattern
        // accepts.
        const QString prefix = folded(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (!name.startsWith(prefix))
            continue;
        const QString first = name.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        // Only paths below the year directory are refused, not the directory itself. The first
        // segment must be "arq" followed by exactly four digits, so ARQ24 or arq2024x pass.
        if (name.mid(prefix.size()).contains(QLatin1Char('/')) && year.match(first).hasMatch())
            return QStringLiteral("O arquivo de saída \"%1\" fica no diretório de dados do exercício (%2), onde estão o "
                                  "banco de dados e os valores digitados; escolha outro diretório.")
                .arg(shown, QDir::toNativeSeparators(target.left(prefix.size()) + target.mid(prefix.size()).section(u'/', 0, 0)));
    }
    // Only .rtm files directly in the template directory are refused; other names there, and .rtm
    // files in other directories, pass.
    if (!m_templates.isEmpty() && QFileInfo(target).suffix().compare(QLatin1String("rtm"), Qt::CaseInsensitive) == 0 &&
        folded(QFileInfo(target).absolutePath()) == folded(resolved(m_templates)))
        return QStringLiteral("O arquivo de saída \"%1\" é um modelo de relatório (.RTM); escolha outro nome.").arg(shown);
    return {};
}

void OutputGuard::check(const QString &path) const
{
    const QString reason = refusal(path);
    if (!reason.isEmpty())
        throw tcecv::report::ReportError(reason);
}

} // namespace tcecv::app
