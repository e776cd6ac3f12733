/*
 * Tests ProcedureInstaller, which runs the SQL procedure script against the database of a Tdm
 * module and marks what it installed. The Installer fixture builds a test Installation and a Tdm.
 * Around each test it routes the application's dialogs into RecordingDialogs, so messages can be
 * counted and read instead of shown. The helper procedures() reads the database catalogue to see
 * which procedures exist and which description each carries. Cases cover a fresh database, one
 * left by an earlier release, a failing script, a run in the background and a read-only database.
 * main forces the offscreen platform before the application and gtest start.
 */
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/procedures/ProcedureInstaller.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/TcecvApplication.h"
#include "platform/db/Query.h"
#include "sql/ProcedureScript.h"
#include "tests/support/Installation.h"
#include "tests/support/QtPrinters.h"
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using tcecv::testing::Installation;

namespace {

// Procedure name → description, for every procedure of the program.
QMap<QString, QString> procedures(Tdm &module)
{
    // The catalogue pads procedure names, hence TRIM. Only the program's procedures are read: the
    // SPX_CV ones plus CVE and CVS. A null description comes back as an empty string through
    // toString.
    db::Query q(module.Conexao());
    q.exec(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$DESCRIPTION FROM RDB$PROCEDURES "
                          "WHERE RDB$PROCEDURE_NAME LIKE 'SPX_CV%' OR RDB$PROCEDURE_NAME IN ('CVE', 'CVS')"));
    QMap<QString, QString> out;
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

class Installer : public ::testing::Test {
protected:
    // The dialogs member lives in the fixture, so the hook is set per test.
    void SetUp() override { setAppDialogs(&dialogs); }
    // The hook is cleared before the fixture and its dialogs member are destroyed, so no later
    // message reaches a dead object.
    void TearDown() override { setAppDialogs(nullptr); }
    // Members are built in declaration order, so the Installation exists before the Tdm module and
    // is destroyed after it.
    Installation inst;
    Tdm module;
    RecordingDialogs dialogs;
};

} // namespace

// run takes the script by reference: after a successful run the string is emptied, so the same
// program run does not install twice.
TEST_F(Installer, FreshDatabaseGetsEveryProcedureOnceWithTheMarker)
{
    QString script = sql::procedureScript();
    ProcedureInstaller installer(module, script);
    EXPECT_TRUE(installer.run());
    EXPECT_TRUE(script.isEmpty()) << "the script runs once per program run";
    EXPECT_TRUE(module.isConnected());
    const auto found = procedures(module);
    // The catalogue must hold exactly eleven procedures, matching the names listed by
    // sql::procedureNames().
    EXPECT_EQ(found.size(), 11);
    for (const QString &name : sql::procedureNames()) {
        ASSERT_TRUE(found.contains(name)) << name.toStdString();
        // Only the SPX_CV procedures carry the marker as their description; CVE and CVS are left
        // with none.
        EXPECT_EQ(found.value(name), name.startsWith(QLatin1String("SPX_CV")) ? ProcedureInstaller::marker() : QString())
            << name.toStdString();
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The next start: nothing to do, even with one description edited by hand.
    module.Conexao().executeImmediate(QStringLiteral("COMMENT ON PROCEDURE SPX_CV_IN13_TC10 IS 'editado'"));
    QString again = sql::procedureScript();
    ProcedureInstaller next(module, again);
    EXPECT_FALSE(next.installationNeeded());
    // When nothing is needed, run reports false and leaves the script string untouched.
    EXPECT_FALSE(next.run());
    EXPECT_FALSE(again.isEmpty());
}

TEST_F(Installer, DatabaseOfAnEarlierReleaseGetsTheCurrentBodies)
{
    // The procedures as an earlier release left them: its own marker, other bodies.
    db::Connection &c = module.Conexao();
    // CVS is recreated with a single output column, so the installer must replace it rather than
    // keep it.
    c.executeImmediate(QStringLiteral("CREATE OR ALTER PROCEDURE CVS (INICIO DATE, FIM DATE) RETURNS (CFPRO VARCHAR(21)) "
                                      "AS BEGIN CFPRO = 'ANTERIOR'; SUSPEND; END"));
    c.executeImmediate(QStringLiteral("CREATE OR ALTER PROCEDURE SPX_CV_IN13_TC10 (IN_ANEXO VARCHAR(1)) "
                                      "RETURNS (OUT_CNPJ VARCHAR(18)) AS BEGIN OUT_CNPJ = 'ANTERIOR'; SUSPEND; END"));
    c.executeImmediate(QStringLiteral("COMMENT ON PROCEDURE SPX_CV_IN13_TC10 IS 'ULTIMA ATUALIZACAO: 13.12.2026'"));
    // If the old marker equalled the current one, installationNeeded would have nothing to detect
    // and the case would prove nothing.
    ASSERT_NE(ProcedureInstaller::marker(), QStringLiteral("ULTIMA ATUALIZACAO: 13.12.2026"));

    QString script = sql::procedureScript();
    ProcedureInstaller installer(module, script);
    EXPECT_TRUE(installer.installationNeeded());
    EXPECT_TRUE(installer.run());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const auto found = procedures(module);
    EXPECT_EQ(found.value(QStringLiteral("SPX_CV_IN13_TC10")), ProcedureInstaller::marker());
    db::Query q(module.Conexao());
    // Parameter type 1 counts output parameters, so ten means the current CVS body replaced the
    // one-column body.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'CVS' "
                          "AND RDB$PARAMETER_TYPE = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 10) << "CVS returns its ten columns again";
}

TEST_F(Installer, ScriptErrorShowsTwoMessagesAndKeepsWhatWasCreated)
{
    // The first procedure compiles; the second selects a column that does not exist, so the script
    // fails half-way.
    QString script = QStringLiteral(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE SPX_CV_IN13_TC99 RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END^\n"
        "CREATE OR ALTER PROCEDURE SPX_CV_IN13_TC98 RETURNS (N INTEGER) AS\n"
        "BEGIN SELECT COLUNA_QUE_NAO_EXISTE FROM DESPES INTO :N; SUSPEND; END^\n"
        "SET TERM ; ^\n");
    ProcedureInstaller installer(module, script);
    // A script error still makes run return true, and the messages are shown through the dialogs.
    EXPECT_TRUE(installer.run());
    // Two messages: first the database error text naming the bad column, then a hint about
    // versions before 1.5.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(QStringLiteral("O seguinte erro ocorreu:")));
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("COLUNA_QUE_NAO_EXISTE")));
    EXPECT_TRUE(dialogs.shown().at(1).text.startsWith(
        QStringLiteral("O erro pode ter ocorrido por você estar utilizando uma versão anterior a versão 1.5")));
    const auto found = procedures(module);
    // The procedure created before the error stays; the failing one is not created.
    EXPECT_TRUE(found.contains(QStringLiteral("SPX_CV_IN13_TC99")));
    EXPECT_FALSE(found.contains(QStringLiteral("SPX_CV_IN13_TC98")));
    // No marker was written: the next start tries again.
    EXPECT_TRUE(found.value(QStringLiteral("SPX_CV_IN13_TC99")).isEmpty());
    EXPECT_TRUE(module.isConnected());
}

// The window's start: the script runs off its thread (its timers keep firing) and the messages of
// a failing script still reach the user, shown by the window's thread.
TEST_F(Installer, InTheBackgroundTheWindowKeepsTurningAndMessagesStillShow)
{
    // The timer fires every 2 ms and counts its ticks; a count above zero after the run shows the
    // calling thread kept handling events while the script ran.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QWidget window;

    QString script = sql::procedureScript();
    // runInBackground, like run, reports true when it installed and false when nothing was needed.
    EXPECT_TRUE(ProcedureInstaller(module, script).runInBackground(&window));
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(procedures(module).size(), 11);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QString again = sql::procedureScript();
    EXPECT_FALSE(ProcedureInstaller(module, again).runInBackground(&window)) << "installed already";

    // Every SPX_CV description is changed so the installer sees an out-of-date database and
    // actually runs the failing script that follows.
    module.Conexao().executeImmediate(QStringLiteral("COMMENT ON PROCEDURE SPX_CV_IN13_TC10 IS 'anterior'"));
    for (const QString &name : sql::procedureNames())
        if (name.startsWith(QLatin1String("SPX_CV")) && name != QLatin1String("SPX_CV_IN13_TC10"))
            module.Conexao().executeImmediate(QStringLiteral("COMMENT ON PROCEDURE %1 IS 'anterior'").arg(name));
    QString failing = QStringLiteral(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE SPX_CV_IN13_TC98 RETURNS (N INTEGER) AS\n"
        "BEGIN SELECT COLUNA_QUE_NAO_EXISTE FROM DESPES INTO :N; SUSPEND; END^\n"
        "SET TERM ; ^\n");
    EXPECT_TRUE(ProcedureInstaller(module, failing).runInBackground(&window));
    // The two messages from the failing script still reach RecordingDialogs, raised from the
    // window's thread.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("COLUNA_QUE_NAO_EXISTE")));
    EXPECT_TRUE(module.isConnected());
}

// Sets the offscreen platform before the application object is built, because Qt reads
// QT_QPA_PLATFORM at that point; this lets widget tests run without a display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TcecvApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Uses no fixture: the database must be made read-only before any Tdm connects, and the inner
// scope closes the module before the read-only flag is lifted.
TEST(InstallerReadOnly, AReadOnlyDatabaseIsNamedOnceAndTheRunGoesOn)
{
    Installation inst;
    tcecv::db::Connection::setReadOnly(inst.params(), true);
    RecordingDialogs dialogs;
    setAppDialogs(&dialogs);
    {
        Tdm module;
        QString script = sql::procedureScript();
        ProcedureInstaller installer(module, script);
        EXPECT_TRUE(installer.installationNeeded());
        EXPECT_TRUE(installer.run());
        EXPECT_TRUE(module.isConnected()) << "the program goes on reading";
        // Even though nothing could be installed, the script is emptied so the same run does not
        // try again.
        EXPECT_TRUE(script.isEmpty()) << "not tried again in this run";
        // One warning names the read-only database, and the version 1.5 hint of a script error is
        // not added.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).icon, Dialogs::Icon::Warning);
        EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(
            QStringLiteral("O banco de dados \"%1\" está em modo somente leitura").arg(inst.params().database)))
            << dialogs.shown().at(0).text.toStdString();
        EXPECT_FALSE(dialogs.shown().at(0).text.contains(QStringLiteral("1.5")));
        db::Query q(module.Conexao());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME LIKE 'SPX_CV%'"));
        ASSERT_TRUE(q.next());
        // No SPX_CV procedure exists afterwards, since nothing could be written.
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    setAppDialogs(nullptr);
    tcecv::db::Connection::setReadOnly(inst.params(), false); // so the installation can be dropped
}
