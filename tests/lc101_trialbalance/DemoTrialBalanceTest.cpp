#include "PrintedLines.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo01.h"
#include "db/demo/DemoGenerator.h"
#include "platform/dataset/Currency.h"
#include "tests/support/TestDatabase.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>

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

} // namespace

// Over all classes, the debit balances equal the credit balances and the debits the credits:
// each class total counts the class's two-digit group rows, so the chart must have every one.
TEST(DemoTrialBalance, EveryMonthOfTheDemoYearBalances)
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

    frame::AnnexContext ctx;
    ctx.connection = &connection;
    ctx.meses = frame::MESES();
    ctx.output = frame::AnnexContext::Output::Capture;
    const char *columns[] = {"saldos anteriores", "movimento", "saldos atuais"};
    for (int month = 1; month <= 12; ++month) {
        annexes::TFrmAnexo01 form(ctx);
        form.Tag = month;
        form.SpeedButton1Click();
        std::array<Currency, 6> sums{};
        int classes = 0;
        for (const QStringList &line : tcecv::testing::printedLines(form.lastDocument())) {
            if (line.value(0) != QLatin1String("TOTAL DO SISTEMA"))
                continue;
            ++classes;
            for (int i = 0; i < 6; ++i)
                sums[size_t(i)] += amount(line.value(2 + i));
        }
        EXPECT_EQ(classes, 4) << "month " << month;
        for (int pair = 0; pair < 3; ++pair)
            EXPECT_EQ(sums[size_t(2 * pair)].toString(), sums[size_t(2 * pair + 1)].toString())
                << "month " << month << ", " << columns[pair] << ": debit against credit";
        EXPECT_NE(sums[2], Currency()) << "month " << month << " has movement";
    }
}
