/*
 * Table-driven checks of DisplayFormat, which turns numbers, dates and field values into display
 * text using Brazilian conventions: a dot between thousands, a comma for decimals, and Portuguese
 * day and month names. Each parameterized suite holds a small struct of mask, input and expected
 * text, and one TEST_P that calls the matching formatter. The failure message streams the mask
 * (and the value, for numbers) so a failing case can be found.
 */
#include "DisplayFormat.h"
#include <gtest/gtest.h>

using tcecv::report::DisplayFormat;

namespace {

// One number case: a display mask, the value to format, and the exact text expected, all as UTF-8.
struct NumberCase {
    const char* mask;
    double value;
    const char* expected;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, FormatsWithBrazilianSeparators)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(DisplayFormat::formatNumber(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
        << c.mask << " " << c.value;
}

// A mask may have up to three sections split by ';': positive, negative and zero. Rounding is to
// the mask's decimals, with halves going up in size. 1.005 is expected as "1,01" although the
// double stored for 1.005 lies just below it. -0.004 rounds to zero and prints "0,00" without a
// sign. 999.999 carries into a new thousands group. Zeros pad, so "00000" turns 123 into "00123",
// but longer values are not cut. A quoted zero section replaces the number, and other text in the
// mask is copied around it.
INSTANTIATE_TEST_SUITE_P(Masks, NumberFormat, ::testing::Values(
    // amounts
    NumberCase{"#,0.00;-#,0.00", 1234.56, "1.234,56"},
    NumberCase{"#,0.00;-#,0.00", -1234.56, "-1.234,56"},
    NumberCase{"#,0.00;-#,0.00", 0, "0,00"},
    NumberCase{"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
    NumberCase{"#,0.00;-#,0.00", 0.005, "0,01"},
    NumberCase{"#,0.00;-#,0.00", 1.005, "1,01"},
    NumberCase{"#,0.00;-#,0.00", -0.004, "0,00"},
    NumberCase{"#,0.00;-#,0.00", 999.999, "1.000,00"},
    NumberCase{"#,0.00;-#,0.00", 12.5, "12,50"},
    // leading blank in the negative section
    NumberCase{"#,#0.00; -#,#0.00", 1234.56, "1.234,56"},
    NumberCase{"#,#0.00; -#,#0.00", -1234.56, " -1.234,56"},
    NumberCase{"#,#0.00; -#,#0.00", 0, "0,00"},
    // optional decimals
    NumberCase{"#,0.##;-#,0.##", 6, "6"},
    NumberCase{"#,0.##;-#,0.##", 6.5, "6,5"},
    NumberCase{"#,0.##;-#,0.##", 6.25, "6,25"},
    NumberCase{"#,0.##;-#,0.##", -1234.5, "-1.234,5"},
    NumberCase{"#,0.##;-#,0.##", 0, "0"},
    NumberCase{"#,##0.00", 1234.56, "1.234,56"},
    NumberCase{"#,##0.00", -1234.56, "-1.234,56"},
    NumberCase{"#,##0.00", 0.5, "0,50"},
    NumberCase{"#,0.00", 100, "100,00"},
    NumberCase{"#,0.00", 12345678, "12.345.678,00"},
    // padding and plain counters
    NumberCase{"00000", 123, "00123"},
    NumberCase{"00000", 1234567, "1234567"},
    NumberCase{"00", 5, "05"},
    NumberCase{"00", 31, "31"},
    NumberCase{"#####", 1, "1"},
    NumberCase{"#####", 245, "245"},
    NumberCase{"0.00", 3.14159, "3,14"},
    // zero section, literals
    NumberCase{"#,0.00;-#,0.00;\"zero\"", 0, "zero"},
    NumberCase{"R$ #,0.00", 1500, "R$ 1.500,00"},
    NumberCase{"0.0 %", 12.34, "12,3 %"},
    // no mask: plain number text
    NumberCase{"", 1234.5, "1234,5"},
    NumberCase{"", 7, "7"}));

// One date case: a mask, the date, and the expected Portuguese text.
struct DateCase {
    const char* mask;
    QDate date;
    const char* expected;
};

class DateFormat : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormat, FormatsInPortuguese)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(DisplayFormat::formatDate(c.date, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;
}

// Masks work in upper or lower case. In these cases "mm" and "m" are the month number and "mmm"
// its short name, "MMMMM" the full month name, "dddd" the weekday, "ddddd" the short date and
// "dddddd" the long date with the weekday.
INSTANTIATE_TEST_SUITE_P(Masks, DateFormat, ::testing::Values(
    DateCase{"dd/mm/yyyy", QDate(2007, 3, 5), "05/03/2007"},
    DateCase{"DD \"de\" MMMMM \"de\" YYYY", QDate(2007, 3, 31), "31 de março de 2007"},
    DateCase{"DD \"de\" MMMMM \"de\" YYYY", QDate(2007, 6, 1), "01 de junho de 2007"},
    DateCase{"dddddd", QDate(2007, 3, 31), "sábado, 31 de março de 2007"},
    DateCase{"ddddd", QDate(2007, 12, 1), "01/12/2007"},
    DateCase{"d/m/yy", QDate(2007, 2, 9), "9/2/07"},
    DateCase{"mmm/yyyy", QDate(2006, 8, 15), "ago/2006"},
    DateCase{"dddd", QDate(2007, 1, 1), "segunda-feira"}));

// One field-value case; blankWhenZero asks for empty text when the value is zero.
struct ValueCase {
    QVariant value;
    const char* mask;
    bool blankWhenZero;
    const char* expected;
};

class ValueFormat : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueFormat, ShowsFieldValues)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(DisplayFormat::formatValue(c.value, QString::fromUtf8(c.mask), c.blankWhenZero),
              QString::fromUtf8(c.expected));
}

// Both a null QVariant and a null typed double give empty text. Zero is blank only when the flag
// is set, and -2.5 still shows. With no mask an integer prints as plain digits, and a date-time
// shows only its date. A string ignores a numeric mask and passes through.
INSTANTIATE_TEST_SUITE_P(Values, ValueFormat, ::testing::Values(
    ValueCase{QVariant(), "#,0.00;-#,0.00", false, ""},
    ValueCase{QVariant(QMetaType(QMetaType::Double)), "#,0.00;-#,0.00", false, ""},
    ValueCase{0.0, "#,0.00;-#,0.00", true, ""},
    ValueCase{0.0, "#,0.00;-#,0.00", false, "0,00"},
    ValueCase{-2.5, "#,0.00;-#,0.00", true, "-2,50"},
    ValueCase{qlonglong(1234), "", false, "1234"},
    ValueCase{QDate(2007, 3, 31), "", false, "31/03/2007"},
    ValueCase{QDateTime(QDate(2007, 3, 31), QTime(14, 5)), "", false, "31/03/2007"},
    ValueCase{QString("CONTRATO"), "#,0.00", false, "CONTRATO"},
    ValueCase{QString(""), "", true, ""}));

TEST(DisplayFormatNames, LongDateAndMonths)
{
    EXPECT_EQ(DisplayFormat::longDate(QDate(2007, 3, 31)), QString::fromUtf8("sábado, 31 de março de 2007"));
    EXPECT_EQ(DisplayFormat::monthName(3), QString::fromUtf8("março"));
    // A month number outside 1..12, here 13, gives an empty string rather than a name.
    EXPECT_EQ(DisplayFormat::monthName(13), QString());
}

} // namespace
