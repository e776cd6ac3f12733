/*
 * Builds and writes the Vorp.ini profile that points the product at a data root for one year.
 * text() only formats the content, and write() places it in the given folder with that folder's
 * absolute path as the root.
 */
#include "VorpIni.h"
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace tcecv::demo {

QString VorpIni::text(const QString &dataRoot, int year)
{
    QString root = QDir::cleanPath(dataRoot);
    // cleanPath drops a trailing slash, so this puts exactly one back: "/data/demo/" becomes
    // "/data/demo" and then "/data/demo/".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    // Windows profile format, CRLF line ends as the product writes it.
    return QStringLiteral("[VORP]\r\n"
                          "Ano=%1\r\n"
                          "Caminho_Base_Dados=%2\r\n"
                          "Servidor=\r\n"
                          "SO_Servidor=LINUX\r\n"
                          "Diretorio_Servidor=\r\n")
        .arg(year)
        .arg(root);
}

void VorpIni::write(const QString &dir, int year)
{
    const QString path = QDir(dir).filePath(QStringLiteral("Vorp.ini"));
    QFile file(path);
    // Truncate overwrites any existing Vorp.ini, unlike the payroll ini, which is kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("não foi possível gravar %1: %2").arg(path, file.errorString()).toStdString());
    // absolutePath turns a relative folder into an absolute root in the file.
    file.write(text(QDir(dir).absolutePath(), year).toUtf8());
}

} // namespace tcecv::demo
