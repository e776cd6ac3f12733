// SUBSTR, STRLEN, LTRIM and RTRIM as the reports and installed procedures call them.
#include "HostDatabase.h"
#include "ResultRows.h"
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;

namespace {

struct FunctionCase {
    const char *expression; // brackets make leading and trailing blanks visible
    const char *expected;
};

class HostFunctionsTest : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(HostFunctionsTest, GivesTheExpectedValue)
{
    const FunctionCase c = GetParam();
    const auto rows = resultRows(HostDatabase::shared().connection(),
                                 QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(QString::fromUtf8(c.expression)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), c.expected) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFunctionsTest,
    ::testing::Values(
        // SUBSTR(text, from, to): 1-based, both ends included.
        FunctionCase{"SUBSTR('abcdef', 2, 4)", "bcd"},
        FunctionCase{"SUBSTR('10.301.0012.2045.3390', 13, 16)", "2045"}, // project/activity of a classification
        FunctionCase{"SUBSTR('Remanejamento de dotação', 1, 13)", "Remanejamento"},
        FunctionCase{"SUBSTR('abcdef', 5, 99)", "ef"},
        FunctionCase{"'[' || SUBSTR('abc', 3, 2) || ']'", "[]"},
        FunctionCase{"'[' || SUBSTR('abc', 5, 9) || ']'", "[]"},
        FunctionCase{"SUBSTR('abcdef', 0, 2)", "ab"},
        FunctionCase{"SUBSTR('Março', 4, 5)", "ço"},
        FunctionCase{"SUBSTR(NULL, 1, 2)", "NULL"},
        // STRLEN: characters, trailing blanks of CHAR included.
        FunctionCase{"STRLEN('abc')", "3"},
        FunctionCase{"STRLEN('')", "0"},
        FunctionCase{"STRLEN(CAST('ab' AS CHAR(3)))", "3"},
        FunctionCase{"STRLEN('SAÚDE')", "5"},
        FunctionCase{"STRLEN(NULL)", "NULL"},
        // The "ends with '*'" test of the unpaid-commitment procedures.
        FunctionCase{"SUBSTR('12/2007-OR*', STRLEN('12/2007-OR*'), STRLEN('12/2007-OR*'))", "*"},
        // LTRIM / RTRIM.
        FunctionCase{"'[' || LTRIM('  EI - ENS. INFANTIL ') || ']'", "[EI - ENS. INFANTIL ]"},
        FunctionCase{"'[' || RTRIM('  a  ') || ']'", "[  a]"},
        FunctionCase{"'[' || RTRIM('   ') || ']'", "[]"},
        FunctionCase{"IIF(RTRIM(CAST('  ' AS VARCHAR(10))) = '', 1, 0)", "1"},
        FunctionCase{"LTRIM(NULL)", "NULL"}));

} // namespace
