/*
 * Checks Currency, a fixed-point value held as an integer scaled by 10000. The tests cover parsing
 * text, exact summing, conversion from double and from other decimal scales, and the text output
 * with trailing zeros removed.
 */
#include "platform/dataset/Currency.h"
#include <gtest/gtest.h>

using tcecv::dataset::Currency;

TEST(Currency, ParsesDecimalTextExactly)
{
    // scaled is the value times 10000. A comma also works as the decimal mark, a fifth decimal
    // rounds half away from zero, blanks around the number are ignored, and text with a thousands
    // separator or two dots gives nullopt.
    const struct {
        const char *text;
        std::optional<qint64> scaled;
    } cases[] = {
        {"1.5", 15000},         {"0,25", 2500},     {"-12.3456", -123456}, {"7", 70000},
        {"0.00005", 1},         {"-0.00005", -1},   {"0.00004", 0},        {" 3.10 ", 31000},
        {"abc", std::nullopt},  {"1.2.3", std::nullopt}, {"", std::nullopt}, {"1.234,56", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto v = Currency::parse(QString::fromLatin1(c.text));
        // ASSERT ends the test on a mismatch, so *c.scaled below is only read when both sides have
        // a value.
        ASSERT_EQ(v.has_value(), c.scaled.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->scaled(), *c.scaled) << c.text;
        }
    }
}

TEST(Currency, SumsTenthsWithoutDrift)
{
    Currency total;
    for (int i = 0; i < 10; ++i)
        total += *Currency::parse(QStringLiteral("0.1"));
    EXPECT_EQ(total, Currency::fromScaled(10000));
    EXPECT_EQ(total.toString(), QStringLiteral("1"));
}

TEST(Currency, ConvertsFromDoubleAndOtherScales)
{
    EXPECT_EQ(Currency::fromDouble(1234.56789).scaled(), 12345679);
    EXPECT_EQ(Currency::fromDouble(-2.5).toString(), QStringLiteral("-2.5"));
    EXPECT_EQ(Currency::fromScaledDecimal(123456, 2).scaled(), 12345600); // 1234.56
    // Going from scale 5 to scale 4 divides by 10 and rounds 12345.5 up to 12346.
    EXPECT_EQ(Currency::fromScaledDecimal(123455, 5).scaled(), 12346);    // 1.23455 → 1.2346
    EXPECT_EQ(Currency::fromScaled(-1).toString(), QStringLiteral("-0.0001"));
}
