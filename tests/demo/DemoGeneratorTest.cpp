/*
 * Tests DemoGenerator and VorpIni. It checks the exact Vorp.ini written next to the shared demo
 * database and the trailing slash VorpIni adds to its root. Re-running with the default arguments
 * must give identical row counts and digests for every host table, while different arguments must
 * change DESPES and CONDIA. An existing database file must be left untouched unless force is set.
 * The digests come from `digestTables`, taken from the shared connection or from a fresh
 * Connection on another file.
 */
#include "SharedDemo.h"
#include "TableDigest.h"
#include "db/demo/DemoGenerator.h"
#include "db/demo/VorpIni.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tcecv::demo::DemoGenerator;
using tcecv::demo::test::SharedDemo;

namespace {

// Opens a separate connection to the given database file and digests every host table there.
std::map<QString, tcecv::demo::test::TableDigest> digestOf(const QString &database)
{
    tcecv::db::Connection c;
    c.open(SharedDemo::params(database));
    return tcecv::demo::test::digestTables(c, tcecv::demo::test::hostTables());
}

} // namespace

TEST(DemoGenerator, WritesVorpIniForLocalMode)
{
    SharedDemo &demo = SharedDemo::instance();
    QFile ini(QDir(demo.directory()).filePath(QStringLiteral("Vorp.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString root = QDir(demo.directory()).absolutePath() + QLatin1Char('/');
    // The file text must match exactly: CRLF line endings, the year, the root with one trailing
    // slash and empty server entries.
    EXPECT_EQ(QString::fromUtf8(ini.readAll()),
              QStringLiteral("[VORP]\r\nAno=2007\r\nCaminho_Base_Dados=%1\r\nServidor=\r\nSO_Servidor=LINUX\r\nDiretorio_Servidor=\r\n")
                  .arg(root));
    EXPECT_TRUE(QFileInfo::exists(QDir(demo.directory()).filePath(QStringLiteral("ARQ2007/VORP2007.FDB"))));
    // `databasePath()` must agree with the file on disk: root + ARQ2007/VORP2007.FDB.
    EXPECT_EQ(demo.generator().databasePath(), root + QStringLiteral("ARQ2007/VORP2007.FDB"));
}

TEST(DemoGenerator, IniRootAlwaysEndsWithOneSlash)
{
    // A root without a slash gains one.
    EXPECT_TRUE(tcecv::demo::VorpIni::text(QStringLiteral("/dados/VORP_8"), 2008)
                    .contains(QStringLiteral("Caminho_Base_Dados=/dados/VORP_8/\r\n")));
    // A root that already ends in a slash is not doubled: the next line follows at once.
    EXPECT_TRUE(tcecv::demo::VorpIni::text(QStringLiteral("/dados/VORP_8/"), 2008)
                    .contains(QStringLiteral("Caminho_Base_Dados=/dados/VORP_8/\r\nServidor=\r\n")));
    EXPECT_TRUE(tcecv::demo::VorpIni::text(QStringLiteral("/x"), 2008).contains(QStringLiteral("Ano=2008\r\n")));
}

TEST(DemoGenerator, SameSeedGivesTheSameRowsAndAnotherSeedDoesNot)
{
    SharedDemo &demo = SharedDemo::instance();
    const auto expected = tcecv::demo::test::digestTables(demo.connection(), tcecv::demo::test::hostTables());

    QTemporaryDir again;
    // Generating again with the constructor defaults must reproduce the shared demo row for row.
    DemoGenerator(again.path()).run();
    const auto repeated = digestOf(DemoGenerator::databasePath(again.path(), 2007));
    for (const auto &[table, digest] : expected) {
        // `at()` throws if a table is missing from the repeated digests, so a missing table fails
        // the test.
        EXPECT_EQ(repeated.at(table).rows, digest.rows) << table.toStdString();
        EXPECT_EQ(repeated.at(table).digest, digest.digest) << table.toStdString();
    }

    QTemporaryDir other;
    // Changing the last constructor argument to 99 must change the DESPES and CONDIA contents.
    DemoGenerator(other.path(), 2007, 1, 99).run();
    const auto different = digestOf(DemoGenerator::databasePath(other.path(), 2007));
    EXPECT_NE(different.at(QStringLiteral("DESPES")).digest, expected.at(QStringLiteral("DESPES")).digest);
    EXPECT_NE(different.at(QStringLiteral("CONDIA")).digest, expected.at(QStringLiteral("CONDIA")).digest);
}

TEST(DemoGenerator, RefusesToReplaceAnExistingDatabaseUnlessForced)
{
    QTemporaryDir dir;
    const QString database = DemoGenerator::databasePath(dir.path(), 2009);
    // Puts a non-database file where the 2009 database would go.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    {
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    DemoGenerator refused(dir.path(), 2009);
    // The refusal must happen before anything is written. The file keeps its bytes, and no
    // Vorp.ini appears.
    EXPECT_THROW(refused.run(), std::runtime_error);
    QFile kept(database);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a database"));
    kept.close();
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Vorp.ini"))));

    DemoGenerator forced(dir.path(), 2009);
    forced.setForce(true);
    int last = -1;
    bool increasing = true;
    // `last` starts at -1, so a first report of 0 passes. Each later percent must not fall below
    // the one before.
    forced.run([&](int percent) {
        increasing = increasing && percent >= last;
        last = percent;
    });
    EXPECT_TRUE(increasing);
    // The final report must be 100.
    EXPECT_EQ(last, 100);
    tcecv::db::Connection c;
    c.open(SharedDemo::params(database));
    tcecv::db::Query q(c);
    q.exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    ASSERT_TRUE(q.next());
    // The single CADCLI row carries the requested year, 2009, and the next line checks that no
    // second row exists.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2009"));
    EXPECT_FALSE(q.next());
}
