/*
 * Tests Settings::load in three situations: built-in connection values when the file is absent,
 * values read from the file, and the TCECV_DB_USER and TCECV_DB_PASSWORD variables taking
 * precedence over the file when they are not empty. The fixture saves and clears both variables
 * before each test, then restores their value or absence afterwards.
 */
#include "app/config/Settings.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tcecv::app::Settings;

namespace {

/// Clears the login overrides for a test and restores them afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"TCECV_DB_USER", "TCECV_DB_PASSWORD"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto &s : m_saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    // Writes tcecv.ini in the fixture's temporary directory and returns its path. Loading is left
    // to the caller.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("tcecv.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsTest, DefaultsWithoutAFile)
{
    // The path names a file that does not exist, so every value comes from the built-in defaults
    // and an unknown alias is empty.
    const Settings s = Settings::load(m_dir.filePath(QStringLiteral("tcecv.ini")));
    EXPECT_EQ(s.connectionUser(), QStringLiteral("EWIDGKN1"));
    EXPECT_EQ(s.connectionPassword(), QStringLiteral("wubn"));
    EXPECT_EQ(s.connectionCharset(), QStringLiteral("WIN1252"));
    EXPECT_EQ(s.aliasDirectory(QStringLiteral("CONTAS")), QString());
}

TEST_F(SettingsTest, FileThenEnvironment)
{
    // Section and key names match whatever their case. The password keeps its backslash, ';' and
    // '=' exactly as written.
    const QString path = write("[conexao]\r\nusuario=OUTRO\r\nSenha=s\\e;cr=et\r\nCharset=UTF8\r\n"
                               "[ALIAS]\r\ncontas=/dados/contas/\r\n");
    Settings s = Settings::load(path);
    EXPECT_EQ(s.connectionUser(), QStringLiteral("OUTRO"));
    EXPECT_EQ(s.connectionPassword(), QStringLiteral("s\\e;cr=et"));
    EXPECT_EQ(s.connectionCharset(), QStringLiteral("UTF8"));
    EXPECT_EQ(s.aliasDirectory(QStringLiteral("CONTAS")), QStringLiteral("/dados/contas/"));

    qputenv("TCECV_DB_USER", "DO_AMBIENTE");
    qputenv("TCECV_DB_PASSWORD", "");  // empty: not an override
    s = Settings::load(path);
    EXPECT_EQ(s.connectionUser(), QStringLiteral("DO_AMBIENTE"));
    EXPECT_EQ(s.connectionPassword(), QStringLiteral("s\\e;cr=et"));
}
