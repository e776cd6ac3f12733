/*
 * Tests resolveDirectory, databaseConnectionString and RETORNA_DIRETORIO, which turn a directory
 * kind and the Vorp.ini settings into a path. Pure cases build the settings by hand with config.
 * File cases use ProgramDirectoryFixture, which points VORP_DIR at a temporary directory so that
 * the program directory, and the Vorp.ini read from it, are under the test's control. The fixture
 * restores the variable afterwards.
 */
#include "app/config/ConfigError.h"
#include "app/config/DirectoryError.h"
#include "app/config/DirectoryResolver.h"
#include "app/config/ProgramDirectory.h"
#include "app/config/VorpConfig.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv::app;

namespace {

// Builds a settings record marked as read from /x/Vorp.ini, the path the error tests look for in
// messages.
VorpConfig config(const char *ano, const char *servidor, const char *so, const char *root, const char *shared)
{
    VorpConfig c;
    c.exists = true;
    c.path = QStringLiteral("/x/Vorp.ini");
    c.ano = QString::fromUtf8(ano);
    c.servidor = QString::fromUtf8(servidor);
    c.soServidor = QString::fromUtf8(so);
    c.caminhoBaseDados = QString::fromUtf8(root);
    c.diretorioServidor = QString::fromUtf8(shared);
    return c;
}

// ASSERT_TRUE in a void helper only returns from this helper, so the calling test goes on after a
// failed open.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// Points the program directory at a temporary directory for one test.
class ProgramDirectoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the value and whether the variable was set are saved, so TearDown can tell an empty
        // variable from an absent one.
        m_saved = qgetenv("VORP_DIR");
        m_hadValue = qEnvironmentVariableIsSet("VORP_DIR");
        qputenv("VORP_DIR", m_dir.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_hadValue)
            qputenv("VORP_DIR", m_saved);
        else
            qunsetenv("VORP_DIR");
    }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // The temporary directory is removed when the fixture is destroyed, after TearDown has
    // restored VORP_DIR.
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadValue = false;
};

} // namespace

TEST(DirectoryResolver, TableOfKinds)
{
    // Each row gives the settings, the kind asked for and the exact path expected. Example: local
    // mode with root /dados/VORP_8/ and year 2007 gives /dados/VORP_8/ARQ2007/ for both B and D.
    // The root is kept as written and the appended part ends in '/'.
    const struct {
        VorpConfig config;
        const char *kind;
        const char *expected;
    } cases[] = {
        // local mode: the machine's separator
        {config("2007", "", "WINDOWS", "/dados/VORP_8/", "/ignorado/"), "B", "/dados/VORP_8/ARQ2007/"},
        {config("2007", "", "WINDOWS", "/dados/VORP_8/", "/ignorado/"), "D", "/dados/VORP_8/ARQ2007/"},
        {config("2007", "", "WINDOWS", "/dados/VORP_8/", "/ignorado/"), "rtm", "/dados/VORP_8/RTM/"},
        {config("2007", "", "LINUX", "C:\\VORP_8\\", ""), "b", "C:\\VORP_8\\ARQ2007/"}, // values stay raw
        // server mode: "B" in the server's terms, "D" and "RTM" through the shared folder
        {config("2007", "srv", "LINUX", "/dados/VORP_8/", "/mnt/vorp/"), "B", "srv:/dados/VORP_8/ARQ2007/"},
        {config("2007", "srv", "WINDOWS", "C:\\VORP_8\\", "/mnt/vorp/"), "B", "srv:C:\\VORP_8\\ARQ2007\\"},
        {config("2007", "srv", "linux", "/dados/", "/mnt/vorp/"), "B", "srv:/dados/ARQ2007\\"}, // exactly LINUX only
        {config("2007", "srv", "", "/dados/", "/mnt/vorp/"), "B", "srv:/dados/ARQ2007\\"},
        {config("2007", "srv", "LINUX", "/dados/", "/mnt/vorp/"), "D", "/mnt/vorp/ARQ2007/"},
        {config("2007", "srv", "LINUX", "/dados/", "/mnt/vorp/"), "RTM", "/mnt/vorp/RTM/"},
        // other kinds
        {config("2007", "", "WINDOWS", "/dados/", ""), "X", ""},
        {config("2007", "", "WINDOWS", "/dados/", ""), "", ""},
        {config("2007", "", "WINDOWS", "/dados/", ""), "BD", ""},
    };
    // Kind letters match whatever their case (b, rtm), but the server's system name does not. In
    // server mode, B ends in '/' only for exactly LINUX, so "linux" or an empty name gives a
    // backslash. Unknown, empty or longer kinds give an empty path.
    for (const auto &c : cases)
        EXPECT_EQ(resolveDirectory(c.config, QString::fromUtf8(c.kind)), QString::fromUtf8(c.expected))
            << c.kind << " servidor=" << c.config.servidor.toStdString() << " so=" << c.config.soServidor.toStdString();
}

// The connection string is the B directory followed by VORP<year>.FDB, with the server prefix in
// server mode.
TEST(DirectoryResolver, ConnectionString)
{
    EXPECT_EQ(databaseConnectionString(config("2007", "srv", "LINUX", "/dados/VORP_8/", "")),
              QStringLiteral("srv:/dados/VORP_8/ARQ2007/VORP2007.FDB"));
    EXPECT_EQ(databaseConnectionString(config("2007", "", "WINDOWS", "/dados/VORP_8/", "")),
              QStringLiteral("/dados/VORP_8/ARQ2007/VORP2007.FDB"));
}

TEST(DirectoryResolver, AnoMustBeFourDigits)
{
    // Each bad year is rejected for both B and D with a ConfigError that names the Ano key and the
    // ini path. The list covers empty, short, long, path-like, letter-O and leading-blank years.
    for (const char *ano : {"", "07", "20071", "../x", "20/7", "2O07", " 2007"}) {
        const VorpConfig c = config(ano, "", "WINDOWS", "/dados/", "");
        for (const char *kind : {"B", "D"}) {
            try {
                resolveDirectory(c, QString::fromUtf8(kind));
                ADD_FAILURE() << "accepted Ano '" << ano << "'";
            } catch (const ConfigError &e) {
                EXPECT_EQ(e.key(), QStringLiteral("Ano"));
                EXPECT_TRUE(e.message().contains(QStringLiteral("/x/Vorp.ini"))) << e.what();
                EXPECT_TRUE(e.message().contains(QStringLiteral("Ano"))) << e.what();
            }
        }
        // The template directory does not depend on the year.
        EXPECT_EQ(resolveDirectory(c, QStringLiteral("RTM")), QStringLiteral("/dados/RTM/"));
    }
}

TEST_F(ProgramDirectoryFixture, ReadsVorpIniFromTheProgramDirectoryAndCreatesRtm)
{
    // programDirectory follows VORP_DIR, compared after cleanPath.
    EXPECT_EQ(programDirectory(), QDir::cleanPath(m_dir.path()));
    // The file is found whatever the case of its name.
    writeFile(path(QStringLiteral("VORP.INI")),
              "[VORP]\r\nAno=2007\r\nCaminho_Base_Dados=" + m_dir.path().toUtf8() + "/\r\n");
    EXPECT_EQ(QFileInfo(vorpIniPath()).fileName(), QStringLiteral("VORP.INI"));

    // RETORNA_DIRETORIO reads Vorp.ini from the program directory itself. Here the file has CRLF
    // endings and a root that ends in '/'.
    EXPECT_EQ(RETORNA_DIRETORIO(QStringLiteral("B")), m_dir.path() + QStringLiteral("/ARQ2007/"));
    EXPECT_EQ(databaseConnectionString(VorpConfig::loadDefault()),
              m_dir.path() + QStringLiteral("/ARQ2007/VORP2007.FDB"));

    const QString rtm = RETORNA_DIRETORIO(QStringLiteral("RTM"));
    EXPECT_EQ(rtm, m_dir.path() + QStringLiteral("/RTM/"));
    EXPECT_TRUE(QFileInfo(rtm).isDir());
    EXPECT_EQ(RETORNA_DIRETORIO(QStringLiteral("RTM")), rtm); // existing: fine
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ARQ2007")))); // only "RTM" is created
}

TEST_F(ProgramDirectoryFixture, RtmCreatesOneLevelOnly)
{
    // The root names a folder that does not exist. Creating RTM beneath it must fail rather than
    // create both levels, and the DirectoryError text is the Portuguese message followed by the
    // full path.
    writeFile(path(QStringLiteral("Vorp.ini")),
              "[VORP]\nAno=2007\nCaminho_Base_Dados=" + m_dir.path().toUtf8() + "/falta/\n");
    try {
        RETORNA_DIRETORIO(QStringLiteral("RTM"));
        FAIL() << "created a missing parent";
    } catch (const DirectoryError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Não é possível criar o diretório: ") + m_dir.path() + QStringLiteral("/falta/RTM/"));
    }
}

TEST_F(ProgramDirectoryFixture, MissingVorpIniNamesTheFile)
{
    try {
        // With no ini file, asking for B throws a ConfigError whose file is Vorp.ini in the
        // program directory.
        RETORNA_DIRETORIO(QStringLiteral("B"));
        FAIL() << "no error without Vorp.ini";
    } catch (const ConfigError &e) {
        EXPECT_EQ(e.file(), path(QStringLiteral("Vorp.ini")));
        EXPECT_TRUE(e.message().contains(path(QStringLiteral("Vorp.ini")))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("não foi encontrado"))) << e.what();
    }
    EXPECT_EQ(RETORNA_DIRETORIO(QStringLiteral("Z")), QString()); // unknown kind: nothing read
}
