/*
 * Maps a kind to a directory from the configuration fields alone, choosing local paths when no
 * server is set and server paths otherwise. RETORNA_DIRETORIO adds creation of the template
 * directory and has an overload that loads the configuration itself. databaseConnectionString
 * appends the database file name to the B directory.
 */
#include "DirectoryResolver.h"
#include "DirectoryError.h"
#include <QDir>
#include <QFileInfo>

namespace tcecv::app {

QString resolveDirectory(const VorpConfig &config, const QString &kind)
{
    const QString k = kind.toUpper();
    const bool database = k == QLatin1String("B");
    const bool data = k == QLatin1String("D");
    const bool templates = k == QLatin1String("RTM");
    if (!database && !data && !templates)
        return {};
    // Only the year-based kinds need Ano; the template path has none.
    if (database || data)
        config.validateAno();

    // Paths on this machine use its own separator; a server path follows the server's system.
    const QString local = QString(QDir::separator());
    const QString year = QStringLiteral("ARQ") + config.ano;
    if (config.servidor.isEmpty()) {
        if (templates)
            return config.caminhoBaseDados + QStringLiteral("RTM") + local;
        return config.caminhoBaseDados + year + local;
    }
    if (database) {
        // With servidor S and soServidor LINUX, this gives S: + caminhoBaseDados + ARQ + ano + /.
        const QString sep = config.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
        return config.servidor + QLatin1Char(':') + config.caminhoBaseDados + year + sep;
    }
    if (data)
        return config.diretorioServidor + year + local;
    return config.diretorioServidor + QStringLiteral("RTM") + local;
}

QString RETORNA_DIRETORIO(const VorpConfig &config, const QString &kind)
{
    const QString directory = resolveDirectory(config, kind);
    if (kind.compare(QLatin1String("RTM"), Qt::CaseInsensitive) == 0) {
        const QFileInfo info(directory);
        // mkdir creates one level only, so a missing parent also ends in DirectoryError.
        if (!info.isDir() && !QDir().mkdir(directory))
            throw DirectoryError(directory);
    }
    return directory;
}

QString RETORNA_DIRETORIO(const QString &kind)
{
    const QString k = kind.toUpper();
    // Unknown kinds return before the file is read, so loading never runs for them.
    if (k != QLatin1String("B") && k != QLatin1String("D") && k != QLatin1String("RTM"))
        return {};
    const VorpConfig config = VorpConfig::loadDefault();
    config.validate();
    return RETORNA_DIRETORIO(config, kind);
}

QString databaseConnectionString(const VorpConfig &config)
{
    return resolveDirectory(config, QStringLiteral("B")) + QStringLiteral("VORP") + config.ano + QStringLiteral(".FDB");
}

} // namespace tcecv::app
