/*
 * Checks DisplayFormat patterns, which print '.' as the thousands separator and ',' as the decimal
 * mark.
 */
#include "platform/dataset/DisplayFormat.h"
#include <gtest/gtest.h>

using tcecv::dataset::DisplayFormat;

TEST(DisplayFormat, FormatsWithBrazilianSeparators)
{
    // Patterns split on ';' into positive, negative and zero sections. -0.001 rounds to zero and
    // prints without a sign. "0" rounds 2.5 to 3, and 999.999 rounds up into a new thousands
    // group.
    const struct {
        const char *pattern;
        double value;
        const char *expected;
    } cases[] = {
        {"#,0.00", 1234.5, "1.234,50"},
        {"#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00", 0, "0,00"},
        {"#,0.00", -0.001, "0,00"},
        {"#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;(#,0.00)", -3, "(3,00)"},
        {"#,0.00;-#,0.00;zero", 0, "zero"},
        {"0", 2.5, "3"},
        {"0.##", 2.5, "2,5"},
        {"R$ #,0.00", 10, "R$ 10,00"},
        {"#,0.00", 999.999, "1.000,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplayFormat::format(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}
