/*
 * One helper builds the text, so what() and message() both come from the stored directory with the
 * same words.
 */
#include "DirectoryError.h"

namespace tcecv::app {

namespace {
QString text(const QString &directory)
{
    return QStringLiteral("Não é possível criar o diretório: ") + directory;
}
} // namespace

DirectoryError::DirectoryError(const QString &directory)
    : std::runtime_error(text(directory).toStdString()), m_directory(directory)
{
}

QString DirectoryError::message() const
{
    return text(m_directory);
}

} // namespace tcecv::app
