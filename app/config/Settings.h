#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace tcecv::app {

/// The program's own settings (tcecv.ini beside Vorp.ini): the database login, the connection
/// character set and the directories of named data aliases. The login is a secret: never log
/// or show it.
///
///   [CONEXAO]  Usuario=…  Senha=…  Charset=…
///   [ALIAS]    CONTAS=/dados/contas/
///
/// TCECV_DB_USER and TCECV_DB_PASSWORD, when set and not empty, override the file.
class Settings {
public:
    /// Reads the file (absent: built-in values) and applies the environment overrides.
    static Settings load(const QString &path);
    /// Reads tcecv.ini in the program's directory.
    static Settings loadDefault();

    QString connectionUser() const { return m_user; }
    QString connectionPassword() const { return m_password; }
    QString connectionCharset() const { return m_charset; }
    /// Alias name → directory, in file order.
    QList<QPair<QString, QString>> aliases() const { return m_aliases; }
    /// The directory configured for an alias (case-insensitive), empty when absent.
    QString aliasDirectory(const QString &alias) const;

private:
    QString m_user;
    QString m_password;
    QString m_charset;
    QList<QPair<QString, QString>> m_aliases;
};

} // namespace tcecv::app
