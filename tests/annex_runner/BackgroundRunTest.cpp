// The window's annex runs: statements and computation off the window's thread, cancellable.
#include "annex_frame/AnnexForm.h"
#include "annex_frame/AnnexRunner.h"
#include "annex_frame/BackgroundWork.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/ReportConventions.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/report/Cancellation.h"
#include "tests/support/TestDatabase.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::frame;
namespace rp = tcecv::report;

namespace {

// Rows from a procedure that counts to N before its one row: Firebird 3 has no sleep.
const char kSlowProcedure[] =
    "CREATE OR ALTER PROCEDURE SLOW_ROWS (N BIGINT) RETURNS (PKEMP INTEGER, VAPAG NUMERIC(15,2)) AS "
    "DECLARE I BIGINT = 0; "
    "BEGIN "
    "  WHILE (I < N) DO I = I + 1; "
    "  PKEMP = 7; VAPAG = 12.5; SUSPEND; "
    "END";

// Annex whose statement calls SLOW_ROWS, so the static loops decides how long the query takes;
// compute records the thread it ran on and can also spin in C++ before the base computation.
class SlowAnnex : public Annex {
public:
    explicit SlowAnnex(const AnnexContext &context)
        : Annex(context, {.caption = QStringLiteral("TCE-CV Lento")}, layout())
    {
    }

    // Builds the report as one list band showing VAPAG in the amount format under a two-line
    // header.
    static rp::ReportLayout layout()
    {
        rp::ReportLayout l = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Portrait, rp::NoDataBehaviour::BandsOnly);
        addListBands(l, ColumnTable(100, {{.name = QStringLiteral("Valor"), .field = QStringLiteral("VAPAG"),
                                           .caption = QStringLiteral("Valor"), .format = kAmountFormat}}),
                     {.header = {QStringLiteral("ANEXO TC-98"), QStringLiteral("LENTO")}});
        return l;
    }

    // Static because the window builds its own SlowAnnex from the context, so the fixture sets it
    // before each run and every instance reads the same value.
    static inline qint64 loops = 0;
    static inline bool spinInCode = false; // loop in C++ instead of in the statement
    // Written by compute on whichever thread runs it; the first test compares it with the test
    // thread after run returns.
    QThread *computedOn = nullptr;

protected:
    QString statement() const override
    {
        // Example: with loops at 1500000 the procedure counts to 1500000 and then returns its one
        // row, PKEMP 7 and VAPAG 12.5.
        return QStringLiteral("SELECT PKEMP, VAPAG FROM SLOW_ROWS(%1)").arg(loops);
    }
    void compute() override
    {
        computedOn = QThread::currentThread();
        progress().stage(QStringLiteral("Somando devagar"));
        // The short query runs and closes first, so the spin starts after a completed statement;
        // the loop only calls pulse every 5 ms for up to 30 seconds, yet the cancel test expects
        // the run to end within 15 seconds.
        if (spinInCode) {
            db::Query q(connection());
            q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
            q.close();
            // No statement runs while this spins: the interruption waits for the next call.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 30000) {
                progress().pulse();
                QThread::msleep(5);
            }
        }
        // The base computation follows in both modes.
        Annex::compute();
    }
};

using SlowForm = AnnexWindow<SlowAnnex>;

class BackgroundRunTest : public ::testing::Test {
protected:
    // Each test starts from the host schema, the slow procedure and one CADCLI row, which the
    // cancel test reads back to show the connection still answers; the statics are reset because
    // they outlive each test.
    void SetUp() override
    {
        hostdb::createHostSchema(db.connection());
        db.connection().executeImmediate(QString::fromLatin1(kSlowProcedure));
        db::Query q(db.connection());
        q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2007', 'Prefeitura')"));
        context.connection = &db.connection();
        context.output = AnnexContext::Output::Capture;
        context.background = true;
        SlowAnnex::spinInCode = false;
        // About three seconds of counting, long enough for the first test's timers to fire during
        // the run.
        SlowAnnex::loops = loopsFor(3000);
    }

    // The count the procedure reaches in about `ms` milliseconds on this machine.
    qint64 loopsFor(int ms)
    {
        // Times one fixed run and scales linearly: if 200000 loops take 400 ms, a 3000 ms target
        // gives 200000 * 3000 / 400 = 1500000; qMax keeps the divisor at 1 or more when the probe
        // ends within a millisecond.
        const qint64 probe = 200000;
        QElapsedTimer clock;
        clock.start();
        db::Query q(db.connection());
        q.exec(QStringLiteral("SELECT PKEMP FROM SLOW_ROWS(%1)").arg(probe));
        q.next();
        q.close();
        return probe * ms / qMax<qint64>(clock.elapsed(), 1);
    }

    AnnexRun slow()
    {
        AnnexRun run;
        // The lambda keeps a raw pointer in created so the test can reach the window after run
        // returns; later reads go through QPointer where the window may already be deleted.
        run.create = [this](const AnnexContext &c, QWidget *owner) {
            created = new SlowForm(c, owner);
            return created;
        };
        return run;
    }

    // The window's bar and step, as the user sees them.
    static QWidget *progressWindow()
    {
        // Matches by object name and skips hidden windows, so a progress window that is not
        // showing is not taken.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RunProgress") && w->isVisible())
                return w;
        return nullptr;
    }

    tcecv::testing::TestDatabase db;
    AnnexContext context;
    SlowForm *created = nullptr;
};

} // namespace

TEST_F(BackgroundRunTest, TheWindowKeepsTurningAndShowsTheStepWhileTheStatementRuns)
{
    // A 100 ms timer counts ticks to show the event loop kept running while run blocked the test.
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(100);
    QString stepShown;
    // At 700 ms, inside the roughly three-second run, the step label is read from the visible
    // progress window.
    QTimer::singleShot(700, [&] {
        if (QWidget *w = progressWindow())
            stepShown = w->findChild<QLabel *>(QStringLiteral("lbEtapa"))->text();
    });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(AnnexRunner::run(slow(), context, 3, nullptr), nullptr);
    const qint64 ms = elapsed.elapsed();
    QPointer<SlowForm> form(created);
    ASSERT_FALSE(form.isNull());
    EXPECT_NE(form->annex().computedOn, QThread::currentThread());
    // The clock kept firing through the run: at least half of its ticks came.
    EXPECT_GE(ticks, int(ms / 100 / 2)) << ms << " ms";
    // A run under a second would mean the calibration failed and the 700 ms sample may have missed
    // it.
    EXPECT_GE(ms, 1000);
    // At 700 ms the run may still be querying or already in compute, so either step text is
    // accepted.
    EXPECT_TRUE(stepShown.startsWith(QStringLiteral("Somando devagar")) || stepShown.startsWith(QStringLiteral("Consultando")))
        << stepShown.toStdString();
    ASSERT_EQ(form->lastDocument().pageCount(), 1);
    // The procedure's 12.5 printed with a comma decimal.
    EXPECT_TRUE(form->lastDocument().pageTexts(0).contains(QStringLiteral("12,50")));
    EXPECT_FALSE(BackgroundWork::active());
}

TEST_F(BackgroundRunTest, CancelStopsTheRunPrintsNothingAndLeavesTheConnectionUsable)
{
    struct Case {
        const char *name;
        bool spinInCode;
    };
    // One case cancels while SLOW_ROWS is counting, the other while compute spins after its quick
    // query.
    for (const Case &c : {Case{"statement running", false}, Case{"between statements", true}}) {
        SCOPED_TRACE(c.name);
        SlowAnnex::spinInCode = c.spinInCode;
        SlowAnnex::loops = std::numeric_limits<qint32>::max(); // far longer than the test's patience
        bool pressed = false;
        // The click at 1200 ms comes after the progress window is up; pressed records that it was
        // found.
        QTimer::singleShot(1200, [&] {
            if (QWidget *w = progressWindow()) {
                w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
                pressed = true;
            }
        });
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_THROW(AnnexRunner::run(slow(), context, 3, nullptr), rp::RunCancelled);
        EXPECT_TRUE(pressed);
        EXPECT_LT(elapsed.elapsed(), 15000);
        QPointer<SlowForm> form(created);
        // Window deletion may be deferred; delivering those events now lets QPointer show whether
        // it was destroyed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "a cancelled run leaves no window";
        // The cancellation request is expected to be cleared once the run has thrown.
        EXPECT_FALSE(rp::Cancellation::requested());

        // The same connection answers at once.
        db::Query q(db.connection());
        q.exec(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("Prefeitura"));
        q.close();
    }
    // And a run after a cancelled one prints.
    SlowAnnex::spinInCode = false;
    SlowAnnex::loops = 1000;
    // The closing run uses a short count on the window's thread, showing a cancelled run leaves
    // nothing that stops a later report.
    context.background = false;
    AnnexRunner::run(slow(), context, 3, nullptr);
    EXPECT_EQ(created->lastDocument().pageCount(), 1);
}
