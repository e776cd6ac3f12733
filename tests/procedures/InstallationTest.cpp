/*
 * Checks the installation script in four ways. It tests the list of procedure names, the script
 * text around the statements, and that ScriptRunner::split yields one CREATE OR ALTER statement
 * per name in kInstallationOrder. It then installs the script twice on a bare host schema and
 * reads the catalog after each run. Finally, through the shared fixture, it calls every installed
 * procedure on a database holding only the CADCLI row and expects no rows back.
 */
#include "ProcedureFixture.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include <QRegularExpression>

using namespace tcecv::testing;

namespace {

// The eleven names in the order the script creates them. Both procedureNames() and the split
// statements are compared against this list.
const QStringList kInstallationOrder = {
    QStringLiteral("CVE"),              QStringLiteral("CVS"),              QStringLiteral("SPX_CV_IN13_TC10"),
    QStringLiteral("SPX_CV_IN13_TC13"), QStringLiteral("SPX_CV_IN13_TC18"), QStringLiteral("SPX_CV_IN13_TC22"),
    QStringLiteral("SPX_CV_IN13_TC23"), QStringLiteral("SPX_CV_IN13_TC38"), QStringLiteral("SPX_CV_IN14_TC06"),
    QStringLiteral("SPX_CV_IN14_TC11"), QStringLiteral("SPX_CV_IN14_TC16"),
};

} // namespace

TEST(ProcedureScript, CreatesTheElevenProceduresInInstallationOrder)
{
    EXPECT_EQ(tcecv::sql::procedureNames(), kInstallationOrder);
}

TEST(ProcedureScript, HoldsOnlyTheTerminatorChangeAndTheCreateStatements)
{
    const QString script = tcecv::sql::procedureScript();
    // Without comments, the script opens and closes with the terminator change.
    QString bare = script;
    // The pattern removes each "--" comment up to the end of its line, so leading or trailing
    // comments cannot hide the SET TERM lines.
    bare.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    bare = bare.trimmed();
    EXPECT_TRUE(bare.startsWith(QStringLiteral("SET TERM ^ ;")));
    EXPECT_TRUE(bare.endsWith(QStringLiteral("SET TERM ; ^")));

    // The split is expected to yield exactly one statement per procedure, so the SET TERM lines
    // must not count as statements.
    const QStringList statements = tcecv::db::ScriptRunner::split(script);
    ASSERT_EQ(statements.size(), kInstallationOrder.size());
    // The space after the name makes it match as a whole word, not as the prefix of a longer
    // procedure name. The first 60 characters are printed to show which statement failed.
    for (int i = 0; i < statements.size(); ++i)
        EXPECT_TRUE(statements[i].startsWith(QStringLiteral("CREATE OR ALTER PROCEDURE ") + kInstallationOrder[i] + QLatin1Char(' ')))
            << statements[i].left(60).toStdString();
}

TEST(Installation, InstallsEveryProcedureOnAFreshHostSchemaAndRunsAgain)
{
    // A bare TestDatabase is used here instead of the fixture, so no procedures exist until the
    // script runs.
    TestDatabase db;
    tcecv::hostdb::createHostSchema(db.connection());
    const auto installed = [&db] {
        QStringList names;
        tcecv::db::Query q(db.connection());
        // TRIM is needed because catalog names come back padded to a fixed width. ORDER BY 1 sorts
        // the names, which is why the expected list is sorted below.
        q.exec(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                              "WHERE RDB$PROCEDURE_NAME STARTING WITH 'SPX_CV' OR RDB$PROCEDURE_NAME IN ('CVE', 'CVS') "
                              "ORDER BY 1"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    // This proves the host schema by itself defines none of the procedures.
    ASSERT_TRUE(installed().isEmpty());

    QStringList expected = kInstallationOrder;
    expected.sort();
    // CREATE OR ALTER lets the script run again over its own procedures.
    for (int run = 0; run < 2; ++run) {
        tcecv::db::ScriptRunner::run(db.connection(), tcecv::sql::procedureScript());
        db.connection().commit();
        EXPECT_EQ(installed(), expected) << "run " << run + 1;
    }
}

class InstalledProcedures : public ProcedureTest {};

TEST_F(InstalledProcedures, EveryOneRunsOnAnEmptyYear)
{
    // The parameters mix empty strings, NULL and zero, and each call must still run on a year with
    // no data.
    const QStringList calls = {
        QStringLiteral("SELECT * FROM CVE('EI', NULL, '2007-03-01', '2007-03-31')"),
        QStringLiteral("SELECT * FROM CVS('2007-03-01', '2007-03-31')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC10('A', '', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC13('', '2007-01-01', '2007-12-31')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC18('', '', 0)"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC22('', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23('', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN13_TC38('', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN14_TC06('', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN14_TC11('', '')"),
        QStringLiteral("SELECT * FROM SPX_CV_IN14_TC16('', '')"),
    };
    for (const QString &call : calls)
        EXPECT_TRUE(select(call).isEmpty()) << call.toStdString();
}
