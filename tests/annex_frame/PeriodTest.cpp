/*
 * Checks how a month and a year, given as text or as an integer, become a start and an end date.
 * It covers the option that starts January on the 2nd, leap years, the error text for a bad month
 * or year, and two fixed date formats.
 */
#include "annex_frame/ConversionError.h"
#include "annex_frame/Period.h"
#include <gtest/gtest.h>

using namespace tcecv::frame;

TEST(Period, EveryMonthWithAndWithoutTheJanuaryException)
{
    const int lastDay2007[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year : {2007, 2008}) {
        for (int m = 1; m <= 12; ++m) {
            // Only February 2008 differs from the 2007 table, because 2008 is a leap year.
            const int last = m == 2 && year == 2008 ? 29 : lastDay2007[m - 1];
            const Period plain = periodOfMonth(m, QString::number(year), JanuaryStart::FirstDay);
            const Period payments = periodOfMonth(m, year, JanuaryStart::SecondDay);
            EXPECT_EQ(plain.inicio, QDate(year, m, 1)) << year << "/" << m;
            EXPECT_EQ(plain.fim, QDate(year, m, last)) << year << "/" << m;
            EXPECT_EQ(payments.inicio, QDate(year, m, m == 1 ? 2 : 1)) << year << "/" << m;
            EXPECT_EQ(payments.fim, plain.fim) << year << "/" << m;
        }
    }
    EXPECT_EQ(periodOfMonth(2, 2000, JanuaryStart::FirstDay).fim, QDate(2000, 2, 29));
    // Century rule: 2000 is divisible by 400 and is a leap year, while 1900 is divisible by 100
    // but not by 400 and is not.
    EXPECT_EQ(periodOfMonth(2, 1900, JanuaryStart::FirstDay).fim, QDate(1900, 2, 28));
    EXPECT_EQ(periodOfMonth(1, QStringLiteral("2007  "), JanuaryStart::SecondDay).inicio, QDate(2007, 1, 2));
}

TEST(Period, BadMonthOrYearIsAnInvalidDate)
{
    const struct {
        int month;
        const char *year;
        const char *message;
    } cases[] = {
        {13, "2007", "'01/13/2007' is not a valid date"},
        {0, "2007", "'01/00/2007' is not a valid date"},
        {3, "", "'01/03/' is not a valid date"},
        {3, "20x7", "'01/03/20x7' is not a valid date"},
        {3, "07", "'01/03/07' is not a valid date"},
    };
    // The message shows the month-first date the code tried to build, with day 01, the month
    // zero-padded and the year text as typed, so '07' is rejected rather than widened to four
    // digits.
    for (const auto &c : cases) {
        try {
            periodOfMonth(c.month, QString::fromUtf8(c.year), JanuaryStart::FirstDay);
            ADD_FAILURE() << c.message;
        } catch (const ConversionError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Period, LiteralForms)
{
    EXPECT_EQ(formatDotted(QDate(2007, 1, 2)), QStringLiteral("02.01.2007"));
    EXPECT_EQ(formatMonthFirst(QDate(2007, 1, 31)), QStringLiteral("01/31/2007"));
}
