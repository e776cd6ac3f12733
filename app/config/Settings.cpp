/*
 * Builds the program's settings from an INI file: each connection key falls back to a built-in
 * value when it is empty or absent, then environment variables override user and password, and the
 * ALIAS section is copied in file order for case-insensitive lookup by aliasDirectory.
 */
#include "Settings.h"
#include "IniFile.h"
#include "ProgramDirectory.h"

namespace tcecv::app {

namespace {
// The accounting product's login for this module; kept as the default so that existing
// installations work without a settings file.
const char kDefaultUser[] = "EWIDGKN1";
const char kDefaultPassword[] = "wubn";
const char kDefaultCharset[] = "WIN1252";

QString nonEmpty(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}
} // namespace

Settings Settings::load(const QString &path)
{
    const IniFile ini = IniFile::load(path);
    const QString section = QStringLiteral("CONEXAO");
    Settings s;
    s.m_user = nonEmpty(ini.value(section, QStringLiteral("Usuario")), QString::fromLatin1(kDefaultUser));
    s.m_password = nonEmpty(ini.value(section, QStringLiteral("Senha")), QString::fromLatin1(kDefaultPassword));
    s.m_charset = nonEmpty(ini.value(section, QStringLiteral("Charset")), QString::fromLatin1(kDefaultCharset));
    // Applied after the file, so a non-empty environment variable wins over both the file and the
    // built-in value; the charset has no such override.
    s.m_user = nonEmpty(qEnvironmentVariable("TCECV_DB_USER"), s.m_user);
    s.m_password = nonEmpty(qEnvironmentVariable("TCECV_DB_PASSWORD"), s.m_password);
    for (const auto &entry : ini.entries(QStringLiteral("ALIAS")))
        s.m_aliases.append(entry);
    return s;
}

Settings Settings::loadDefault()
{
    return load(settingsIniPath());
}

QString Settings::aliasDirectory(const QString &alias) const
{
    // A linear scan that returns the first match, so if the entries hold duplicate alias names the
    // earliest one wins.
    for (const auto &entry : m_aliases)
        if (entry.first.compare(alias, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

} // namespace tcecv::app
