#include "PrintedLines.h"
#include "annexes/lc101/Anexo01.h"
#include "platform/dataset/Currency.h"
#include "tests/support/AnnexFixture.h"
#include "tests/support/DemoYear.h"
#include <gtest/gtest.h>
#include <array>

using namespace tcecv;
using tcecv::dataset::Currency;
using tcecv::testing::printedAmount;

namespace {


} // namespace

// Over all classes, the debit balances equal the credit balances and the debits the credits:
// each class total counts the class's two-digit group rows, so the chart must have every one.
TEST(DemoTrialBalance, EveryMonthOfTheDemoYearBalances)
{
    tcecv::testing::DemoYear year;
    db::Connection &connection = year.connection();

    const frame::AnnexContext ctx = tcecv::testing::captureContext(connection);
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
                sums[size_t(i)] += printedAmount(line.value(2 + i));
        }
        EXPECT_EQ(classes, 4) << "month " << month;
        for (int pair = 0; pair < 3; ++pair)
            EXPECT_EQ(sums[size_t(2 * pair)].toString(), sums[size_t(2 * pair + 1)].toString())
                << "month " << month << ", " << columns[pair] << ": debit against credit";
        EXPECT_NE(sums[2], Currency()) << "month " << month << " has movement";
    }
}
