#include "tests/lc101_trialbalance/PrintedLines.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "annexes/lc101/Anexo01.h"
#include "annexes/lc101/Anexo22.h"
#include "annexes/lc101/Anexo23.h"
#include "platform/dataset/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include "tests/support/DemoYear.h"
#include <QHash>
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>

using namespace tcecv;
using tcecv::dataset::Currency;
using tcecv::testing::printedAmount;
using tcecv::testing::runAnnex;

namespace {

// Balance by account as the trial balance prints it, debit side positive.
QHash<QString, Currency> trialBalance(const report::Document &doc, int firstAmount)
{
    QHash<QString, Currency> out;
    for (const QStringList &line : tcecv::testing::printedLines(doc))
        if (line.value(0).size() == 6)
            out.insert(line.value(0), printedAmount(line.value(firstAmount)) - printedAmount(line.value(firstAmount + 1)));
    return out;
}

} // namespace

// The annexes' opening balances are the trial balance's previous balances of January (the
// entries of 1 January) and their closing balances its current balances of December, account by
// account and in total.
TEST(DemoAssets, AnnexesAgreeWithTheTrialBalance)
{
    tcecv::testing::DemoYear year;
    db::Connection &connection = year.connection();
    // The program installs its procedures at start-up; this stands in for it.
    db::ScriptRunner::run(connection, sql::procedureScript());
    connection.commit();

    const frame::AnnexContext ctx = tcecv::testing::captureContext(connection);
    // Columns of a printed trial-balance line: code, name, previous D/C, movement D/C, current D/C.
    const QHash<QString, Currency> january = trialBalance(runAnnex<annexes::TFrmAnexo01>(ctx, 1)->lastDocument(), 2);
    const QHash<QString, Currency> december = trialBalance(runAnnex<annexes::TFrmAnexo01>(ctx, 12)->lastDocument(), 6);

    const struct {
        const char *annex;
        std::unique_ptr<frame::AnnexForm> form;
        QStringList columns; // code-and-title or title, opening, closing
        const char *prefix;
    } cases[] = {
        {"22", runAnnex<annexes::TFrmAnexo22>(ctx, 12), {"ppDBText1", "ppDBText5", "ppDBText8"}, "313"},
        {"23", runAnnex<annexes::TFrmAnexo23>(ctx, 12), {"ppDBText1", "ppDBText2", "ppDBText7"}, "33"},
    };
    for (const auto &c : cases) {
        const auto rows = tcecv::testing::detailRows(c.form->lastDocument(), c.columns.first(), c.columns);
        // The printed lines are the procedure's rows, in its order.
        QStringList accounts;
        db::Query q(connection);
        q.exec(QStringLiteral("SELECT OUT_BALCO FROM SPX_CV_IN13_TC%1('', '')").arg(QLatin1String(c.annex)));
        while (q.next())
            accounts << q.value(0).toString();
        ASSERT_EQ(rows.size(), accounts.size()) << c.annex;
        ASSERT_GE(rows.size(), 3) << c.annex;
        Currency opening, closing, tbOpening, tbClosing;
        for (int i = 0; i < rows.size(); ++i) {
            const QString &balco = accounts[i];
            EXPECT_TRUE(balco.startsWith(QLatin1String(c.prefix))) << balco.toStdString();
            EXPECT_EQ(printedAmount(rows[i][1]).toString(), january.value(balco).toString()) << c.annex << " " << balco.toStdString();
            EXPECT_EQ(printedAmount(rows[i][2]).toString(), december.value(balco).toString()) << c.annex << " " << balco.toStdString();
            opening += printedAmount(rows[i][1]);
            closing += printedAmount(rows[i][2]);
            tbOpening += january.value(balco);
            tbClosing += december.value(balco);
        }
        EXPECT_EQ(opening.toString(), tbOpening.toString()) << c.annex;
        EXPECT_EQ(closing.toString(), tbClosing.toString()) << c.annex;
        EXPECT_NE(closing, Currency()) << c.annex;
    }
}
