/*
 * Checks that money amounts are summed and printed exactly, and that money and floating values
 * print the same text. Rows of a Currency field V go through a MemoryPipeline into a report whose
 * only printed component is a summary sum, and the last text of the last page is read back. Other
 * cases feed moneyOf a mix of value types, and run one table of masks through every formatter.
 * Expected texts use a dot for thousands and a comma for decimals.
 */
#include "ReportFixtures.h"
#include "ComponentFactory.h"
#include "DisplayFormat.h"
#include "MemoryPipeline.h"
#include "Money.h"
#include "platform/dataset/DisplayFormat.h"
#include <gtest/gtest.h>

using namespace tcecv::report;
using namespace tcecv::report::test;

namespace {

Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

/// The summary's printed sum of the field V over the given rows, with the report's amount mask.
QString printedSum(MemoryPipeline& data)
{
    // The detail components are cleared so that the summary's sum is the last text on the final
    // page. A page with no text gives an empty string.
    ReportLayout r = standardLayout();
    r.detail.components.clear();
    r.summary->components = {make::sum(QStringLiteral("S"), 0, 0, 60, 4, QStringLiteral("dados"), QStringLiteral("V"),
                                       QStringLiteral("#,0.00;-#,0.00"))};
    const Document doc = layOut(r, {&data});
    const QStringList texts = doc.pageTexts(doc.pageCount() - 1);
    return texts.isEmpty() ? QString() : texts.last();
}

} // namespace

TEST(MoneySums, AreExactWhereDoublesDrift)
{
    // Each amount is added `rows` times. For example, 0.1 x 10000 prints 1.000,00 and -0.01 x 7
    // prints -0,07, with the sign taken from the mask's negative section.
    const struct {
        const char* amount;
        int rows;
        const char* expected;
    } cases[] = {
        {"0.1", 10000, "1.000,00"},
        {"0.3", 10000, "3.000,00"},
        {"999999999999.99", 3, "2.999.999.999.999,97"},
        {"-999999999999.99", 3, "-2.999.999.999.999,97"},
        {"-0.01", 7, "-0,07"},
    };
    for (const auto& c : cases) {
        MemoryPipeline data(QStringLiteral("dados"), {QStringLiteral("V")});
        for (int i = 0; i < c.rows; ++i) data.addRow({QVariant::fromValue(money(c.amount))});
        EXPECT_EQ(printedSum(data), QString::fromUtf8(c.expected)) << c.amount << " x " << c.rows;
    }
}

TEST(MoneySums, MixOfAmountsAndNullsAddsUpToTheCent)
{
    // 0.1 + 0.2 ten thousand times, and a large amount with cents that a double cannot hold.
    MemoryPipeline data(QStringLiteral("dados"), {QStringLiteral("V")});
    // Each round adds 0.1, 0.2 and a null row. Ten thousand rounds sum to 3000.00, so the null
    // rows add nothing.
    for (int i = 0; i < 10000; ++i) {
        data.addRow({QVariant::fromValue(money("0.1"))});
        data.addRow({QVariant::fromValue(money("0.2"))});
        data.addRow({QVariant()});
    }
    EXPECT_EQ(printedSum(data), QStringLiteral("3.000,00"));
    // 3000.00 + 1234567890123.45 - 0.46 = 1234567893122.99.
    data.addRow({QVariant::fromValue(money("1234567890123.45"))});
    data.addRow({QVariant::fromValue(money("-0.46"))});
    EXPECT_EQ(printedSum(data), QStringLiteral("1.234.567.893.122,99"));
}

TEST(MoneySums, HooksSeeMoneyAndIntegersMix)
{
    MemoryPipeline data(QStringLiteral("dados"), {QStringLiteral("V")});
    // 2 + 0.05 - 3.10 = -1.05, so a plain integer row mixes with Currency rows in the sum.
    data.addRow({qlonglong(2)});
    data.addRow({QVariant::fromValue(money("0.05"))});
    data.addRow({QVariant::fromValue(money("-3.10"))});
    EXPECT_EQ(printedSum(data), QStringLiteral("-1,05"));
    EXPECT_EQ(moneyOf(QVariant::fromValue(money("-1.05"))), money("-1.05"));
    EXPECT_EQ(moneyOf(QVariant(qlonglong(7))), money("7"));
    // The double 0.1 + 0.2 is not exactly 0.3, yet moneyOf yields the Currency 0.3. An empty
    // QVariant gives a default Currency.
    EXPECT_EQ(moneyOf(QVariant(0.1 + 0.2)), money("0.3"));
    EXPECT_EQ(moneyOf(QVariant()), Currency());
}

/// One table for both: the grid's formatter and the report's show money and floating values alike.
TEST(NumberMasks, GridAndReportShowTheSameText)
{
    // Rounding goes half away from zero at the mask's last place: 0.005 gives 0,01 and -2.675
    // gives -2,68. -0.004 rounds to zero and prints with no sign. A third mask section is used for
    // zero, and # places drop trailing zeros, so 6.5 gives 6,5.
    const struct {
        const char* mask;
        const char* amount;
        const char* expected;
    } cases[] = {
        {"#,0.00;-#,0.00", "1234.56", "1.234,56"},
        {"#,0.00;-#,0.00", "-1234.56", "-1.234,56"},
        {"#,0.00;-#,0.00", "0", "0,00"},
        {"#,0.00;-#,0.00", "-0.004", "0,00"},
        {"#,0.00;-#,0.00", "0.005", "0,01"},
        {"#,0.00;-#,0.00", "1.005", "1,01"},
        {"#,0.00;-#,0.00", "-2.675", "-2,68"},
        {"#,0.00;-#,0.00", "999999999999.995", "1.000.000.000.000,00"},
        {"#,0.00;-#,0.00", "-92233720368547.5807", "-92.233.720.368.547,58"},
        {"#,0.00;(#,0.00)", "-3", "(3,00)"},
        {"#,0.00;-#,0.00;\"zero\"", "0", "zero"},
        {"#,0.##", "6.5", "6,5"},
        {"0.0000", "0.0001", "0,0001"},
        {"0.000000", "1.5", "1,500000"},
        {"00000", "123", "00123"},
        {"R$ #,0.00", "1500", "R$ 1.500,00"},
    };
    for (const auto& c : cases) {
        const QString mask = QString::fromUtf8(c.mask);
        const QString expected = QString::fromUtf8(c.expected);
        const Currency amount = money(c.amount);
        EXPECT_EQ(tcecv::dataset::DisplayFormat::format(mask, amount), expected) << c.mask << " " << c.amount;
        EXPECT_EQ(DisplayFormat::formatNumber(amount, mask), expected) << c.mask << " " << c.amount;
        EXPECT_EQ(DisplayFormat::formatValue(QVariant::fromValue(amount), mask), expected) << c.mask << " " << c.amount;
        // Within a double's reach, the floating value prints the same.
        const double d = amount.toDouble();
        // Only amounts below 1e12 in size are also printed from their double value.
        if (std::fabs(d) < 1e12)
            EXPECT_EQ(tcecv::dataset::DisplayFormat::format(mask, d), expected) << c.mask << " " << c.amount << " as double";
    }
}
