#include "tests/lc101_trialbalance/PrintedLines.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo01.h"
#include "annexes/lc101/Anexo22.h"
#include "annexes/lc101/Anexo23.h"
#include "db/demo/DemoGenerator.h"
#include "platform/dataset/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include "tests/support/TestDatabase.h"
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv;
using tcecv::dataset::Currency;

namespace {

Currency amount(const QString &printed)
{
    if (printed.isEmpty())
        return {};
    QString plain = printed;
    plain.remove(u'.');
    const auto value = Currency::parse(plain);
    EXPECT_TRUE(value.has_value()) << printed.toStdString();
    return value.value_or(Currency());
}

template <class Form>
std::unique_ptr<Form> run(const frame::AnnexContext &context, int month)
{
    auto form = std::make_unique<Form>(context);
    form->Tag = month;
    form->SpeedButton1Click();
    return form;
}

// Balance by account as the trial balance prints it, debit side positive.
QHash<QString, Currency> trialBalance(const report::Document &doc, int firstAmount)
{
    QHash<QString, Currency> out;
    for (const QStringList &line : tcecv::testing::printedLines(doc))
        if (line.value(0).size() == 6)
            out.insert(line.value(0), amount(line.value(firstAmount)) - amount(line.value(firstAmount + 1)));
    return out;
}

} // namespace

// The annexes' opening balances are the trial balance's previous balances of January (the
// entries of 1 January) and their closing balances its current balances of December, account by
// account and in total.
TEST(DemoAssets, AnnexesAgreeWithTheTrialBalance)
{
    QTemporaryDir dir;
    demo::DemoGenerator generator(dir.path(), demo::DemoGenerator::kDefaultYear, 1, 424242);
    generator.setCredentials(tcecv::testing::TestDatabase::user(), tcecv::testing::TestDatabase::password());
    generator.run();
    db::ConnectionParams params;
    params.database = generator.databasePath();
    params.user = tcecv::testing::TestDatabase::user();
    params.password = tcecv::testing::TestDatabase::password();
    params.charset = QStringLiteral("WIN1252");
    db::Connection connection;
    connection.open(params);
    // The program installs its procedures at start-up; this stands in for it.
    db::ScriptRunner::run(connection, sql::procedureScript());
    connection.commit();

    frame::AnnexContext ctx;
    ctx.connection = &connection;
    ctx.meses = frame::MESES();
    ctx.output = frame::AnnexContext::Output::Capture;
    // Columns of a printed trial-balance line: code, name, previous D/C, movement D/C, current D/C.
    const QHash<QString, Currency> january = trialBalance(run<annexes::TFrmAnexo01>(ctx, 1)->lastDocument(), 2);
    const QHash<QString, Currency> december = trialBalance(run<annexes::TFrmAnexo01>(ctx, 12)->lastDocument(), 6);

    const struct {
        const char *annex;
        std::unique_ptr<frame::AnnexForm> form;
        QStringList columns; // code-and-title or title, opening, closing
        const char *prefix;
    } cases[] = {
        {"22", run<annexes::TFrmAnexo22>(ctx, 12), {"ppDBText1", "ppDBText5", "ppDBText8"}, "313"},
        {"23", run<annexes::TFrmAnexo23>(ctx, 12), {"ppDBText1", "ppDBText2", "ppDBText7"}, "33"},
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
            EXPECT_EQ(amount(rows[i][1]).toString(), january.value(balco).toString()) << c.annex << " " << balco.toStdString();
            EXPECT_EQ(amount(rows[i][2]).toString(), december.value(balco).toString()) << c.annex << " " << balco.toStdString();
            opening += amount(rows[i][1]);
            closing += amount(rows[i][2]);
            tbOpening += january.value(balco);
            tbClosing += december.value(balco);
        }
        EXPECT_EQ(opening.toString(), tbOpening.toString()) << c.annex;
        EXPECT_EQ(closing.toString(), tbClosing.toString()) << c.annex;
        EXPECT_NE(closing, Currency()) << c.annex;
    }
}
