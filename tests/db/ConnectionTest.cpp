/*
 * Tests the Firebird connection layer. EmbeddedEngine::configuration is checked as a pure text
 * transform of an installed configuration file. A missing database must fail to open with the
 * server's message and an error code. Accented text is written once and read back through
 * connections using the NONE and UTF8 character sets. A remote attachment through a server named
 * in TCECV_TEST_SERVER runs only when that variable is set. TestDatabase supplies a scratch
 * database and its connection; tests that need neither build ConnectionParams directly.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/EmbeddedEngine.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv::db;
using tcecv::testing::TestDatabase;

namespace {

// Joins NOME of every row in ID order with '|', so a single string comparison checks both the
// values and their order.
QString readName(Connection &c)
{
    Query q(c);
    q.exec(QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out.join(QLatin1Char('|'));
}

} // namespace

// The engine reads its configuration a character at a time: only the settings are copied, with
// the server mode the program needs and a cache size unless the installed file sets one.
TEST(EmbeddedEngine, ConfigurationKeepsTheInstalledSettingsOnly)
{
    // In the first case, comments, blank lines, leading blanks and the inline comment are dropped,
    // ServerMode Super becomes SuperClassic, and DefaultDbCachePages 2048 is added. In the second,
    // the installed 512 is kept and the commented-out ServerMode is ignored.
    const struct {
        const char *installed;
        QList<QByteArray> settings;
    } cases[] = {
        {"# Firebird configuration\n#\n#DatabaseAccess = Full\n\nUdfAccess = None\n"
         "  RemoteBindAddress = localhost   # only this machine\nServerMode = Super\n",
         {"UdfAccess = None", "RemoteBindAddress = localhost", "ServerMode = SuperClassic", "DefaultDbCachePages = 2048"}},
        {"DefaultDbCachePages = 512\n# ServerMode = Classic\n",
         {"DefaultDbCachePages = 512", "ServerMode = SuperClassic"}},
    };
    for (const auto &c : cases) {
        QList<QByteArray> settings;
        // Only non-empty lines that do not start with '#' are compared, so comment lines in the
        // output do not matter.
        for (const QByteArray &line : EmbeddedEngine::configuration(c.installed).split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                settings << line;
        EXPECT_EQ(settings, c.settings) << c.installed;
    }
}

TEST(Connection, MissingDatabaseCarriesTheServerMessage)
{
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("NAOEXISTE.FDB"));
    p.user = TestDatabase::user();
    Connection c;
    try {
        c.open(p);
        FAIL() << "opened a database that does not exist";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAOEXISTE.FDB"))) << e.message().toStdString();
        // A failed open must still carry a non-zero server error code.
        EXPECT_NE(e.gdsCode(), 0);
    }
    // The connection is not left open after the failed attempt.
    EXPECT_FALSE(c.isOpen());
}

TEST(Connection, AccentedTextRoundTripsInEveryConnectionCharset)
{
    TestDatabase db;
    Connection &c = db.connection();
    c.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(40), OBS BLOB SUB_TYPE TEXT)"));
    const QString words = QStringLiteral("Março|SAÚDE|Não|Ação – “Educação” €");
    {
        Query ins(c);
        // :NOME appears twice, so the text blob OBS receives the same word as NOME.
        ins.prepare(QStringLiteral("INSERT INTO T (ID, NOME, OBS) VALUES (:ID, :NOME, :NOME)"));
        int id = 0;
        for (const QString &w : words.split(QLatin1Char('|'))) {
            ins.bind(QStringLiteral("ID"), ++id);
            ins.bind(QStringLiteral("NOME"), w);
            ins.exec();
        }
        // A literal in the statement text goes through the same character set.
        Query lit(c);
        lit.exec(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (9, 'Previdenciárias')"));
    }
    const QString expected = words + QStringLiteral("|Previdenciárias");
    EXPECT_EQ(readName(c), expected);

    // c is closed while the other connection reads with each character set, then reopened with the
    // fixture's own parameters, so it is open again for the blob check after the loop.
    for (const char *charset : {"NONE", "UTF8"}) {
        ConnectionParams p = db.params();
        p.charset = QString::fromLatin1(charset);
        c.close();
        Connection other;
        other.open(p);
        EXPECT_EQ(readName(other), expected) << charset;
        other.close();
        c.open(db.params());
    }
    Query blob(c);
    // ID 2 is the second word, SAÚDE, read back from the text blob instead of the VARCHAR.
    blob.exec(QStringLiteral("SELECT OBS FROM T WHERE ID = 2"));
    ASSERT_TRUE(blob.next());
    EXPECT_EQ(blob.value(0).toString(), QStringLiteral("SAÚDE"));
}

// The same road as Servidor = localhost with SO_Servidor = LINUX: "localhost:" + path.
TEST(Connection, ServerModeThroughLocalhost)
{
    const QString server = qEnvironmentVariable("TCECV_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no local Firebird server (TCECV_TEST_SERVER unset)";
    // The directory is opened to every account so that the server process, whatever account it
    // runs under, can create the database file there.
    QTemporaryDir dir(QStringLiteral("/tmp/tcecv-server-XXXXXX"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    ConnectionParams p;
    // The server name, a colon and the file path together make the remote database string.
    p.database = server + QLatin1Char(':') + QDir(dir.path()).filePath(QStringLiteral("VORP2007.FDB"));
    p.user = TestDatabase::user();
    p.password = TestDatabase::password();
    Connection::createDatabase(p);
    Connection c;
    c.open(p);
    Query q(c);
    q.exec(QStringLiteral("SELECT MON$REMOTE_PROTOCOL, CURRENT_USER FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                          "CURRENT_CONNECTION"));
    ASSERT_TRUE(q.next());
    // A non-empty remote protocol shows the attachment went through the server rather than the
    // embedded engine.
    EXPECT_FALSE(q.value(0).toString().trimmed().isEmpty()) << "not a remote attachment";
    EXPECT_EQ(q.value(1).toString().trimmed(), TestDatabase::user());
    q.close();
    c.close();
    // Dropping the database removes the file the server created.
    Connection::dropDatabase(p);
}
