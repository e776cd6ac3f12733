/*
 * Tests ScriptRunner in two ways. `split` must cut a script at its terminators and leave alone any
 * terminator inside comments or quoted text. It must follow `SET TERM` switches and return neither
 * the `SET TERM` lines nor the comments as statements. `run` must execute the statements in order
 * and stop at the first failure. It then throws a DbError that names the failing statement, after
 * the progress callback has reported each statement that finished.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>

using namespace tcecv::db;
using tcecv::testing::TestDatabase;

TEST(ScriptRunner, SplitsOnTerminatorsAndKeepsQuotedText)
{
    // Each line tests one splitter rule. The semicolons inside the block and line comments must
    // not split. The doubled quote in 'it''s' must keep the string open. After `SET TERM ^` the
    // semicolons in the procedure body stay inside it, and the quoted ';^' does not end it. The
    // final SELECT has no terminator at all.
    const QString script = QStringLiteral(
        "/* cabeçalho; com ponto e vírgula */\n"
        "CREATE TABLE A (X VARCHAR(10));\n"
        "-- comentário; ignorado\n"
        "INSERT INTO A VALUES ('a;b');\n"
        "INSERT INTO A VALUES ('it''s; ok') ;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (Y VARCHAR(10)) AS\n"
        "BEGIN\n  Y = ';^'; -- not the end\n  SUSPEND;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "SELECT * FROM A");
    const QStringList got = ScriptRunner::split(script);
    // On a wrong count, the failure message shows every piece, separated by ####, so the bad cut
    // is visible.
    ASSERT_EQ(got.size(), 6) << got.join(QStringLiteral("\n####\n")).toStdString();
    EXPECT_EQ(got[0], QStringLiteral("CREATE TABLE A (X VARCHAR(10))"));
    EXPECT_EQ(got[1], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    // The space before the terminator is trimmed, so the statement ends at the closing quote.
    EXPECT_EQ(got[2], QStringLiteral("INSERT INTO A VALUES ('it''s; ok')"));
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("CREATE PROCEDURE P")));
    EXPECT_TRUE(got[3].endsWith(QStringLiteral("SUSPEND;\nEND")));
    EXPECT_EQ(got[4], QStringLiteral("COMMIT"));
    // Text left after the last terminator still becomes a statement.
    EXPECT_EQ(got[5], QStringLiteral("SELECT * FROM A"));
}

TEST(ScriptRunner, RunsProceduresAndReportsTheFailingStatement)
{
    TestDatabase db;
    Connection &c = db.connection();
    const QString script = QStringLiteral(
        "CREATE TABLE A (X INTEGER);\n"
        "INSERT INTO A VALUES (1);\n"
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE DOBRO (N INTEGER) RETURNS (R INTEGER) AS\n"
        "BEGIN FOR SELECT X * :N FROM A INTO :R DO SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES (2);\n"
        "INSERT INTO TABELA_AUSENTE VALUES (3);\n"
        "INSERT INTO A VALUES (4);\n");
    // The runner counts five statements here: `CREATE TABLE`, `INSERT` 1, `CREATE PROCEDURE`,
    // `INSERT` 2 and the failing `INSERT`. The `SET TERM` lines are not counted, so the last
    // progress value before the throw is 4.
    int lastDone = 0;
    try {
        ScriptRunner::run(c, script, nullptr, [&](int done, int) { lastDone = done; });
        FAIL() << "the script should have failed";
    } catch (const DbError &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("INSERT INTO TABELA_AUSENTE VALUES (3)"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("TABELA_AUSENTE"))) << e.message().toStdString();
    }
    EXPECT_EQ(lastDone, 4);
    // Committing after the exception keeps the work done before the failure, so the query below
    // can see the procedure and the rows 1 and 2.
    c.commit();
    Query q(c);
    q.exec(QStringLiteral("SELECT SUM(R) FROM DOBRO(10)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 30); // (1 + 2) * 10; the statement after the failure never ran
}
