/*
 * Checks the shared helpers: the last day of a month, left zero padding, decimal rounding, alias
 * directory lookup and the fragment that leaves out 'RD' entries. Bad input must raise
 * ConversionError, so these tests also fix the error texts.
 */
#include "annex_frame/ConversionError.h"
#include "annex_frame/ReserveFragment.h"
#include "annex_frame/SharedFunctions.h"
#include <gtest/gtest.h>

using namespace tcecv::frame;

TEST(SharedFunctions, UltimoDiaMes)
{
    const struct {
        int month, year, last;
    } cases[] = {{1, 2007, 31}, {2, 2007, 28}, {2, 2008, 29}, {2, 2000, 29}, {2, 2100, 28},
                 {4, 2007, 30}, {11, 2007, 30}, {12, 2007, 31}, {12, 9998, 31}};
    for (const auto &c : cases)
        EXPECT_EQ(ULTIMO_DIA_MES(c.month, c.year), c.last) << c.month << "/" << c.year;
    EXPECT_THROW(ULTIMO_DIA_MES(13, 2007), ConversionError);
    EXPECT_THROW(ULTIMO_DIA_MES(0, 2007), ConversionError);
}

TEST(SharedFunctions, ZeroEsquerda)
{
    const struct {
        const char *text;
        int width;
        const char *expected;
    } cases[] = {
        {"7", 2, "07"}, {"123", 2, "123"}, {"007", 2, "07"}, {"0", 3, "000"}, {"  5", 2, "05"},
        {"+5", 2, "05"}, {"-5", 3, "0-5"}, {"12", 0, "12"}, {"12", -1, "12"}, {"2147483647", 1, "2147483647"},
        {"-2147483648", 1, "-2147483648"},
    };
    // The text is parsed as a 32-bit int and then padded. Leading blanks and a plus sign vanish
    // ('+5' gives '05'), the minus sign counts toward the width ('-5' at width 3 gives '0-5'), and
    // a width of 0 or less leaves the text as it is.
    for (const auto &c : cases)
        EXPECT_EQ(ZERO_ESQUERDA(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(ZERO_ESQUERDA(3, 2), QStringLiteral("03"));

    // Trailing blanks, decimals, hex, a doubled sign and 2147483648, which is one past the int
    // maximum, are all rejected. The message quotes the text exactly as given.
    for (const char *bad : {"", " ", "abc", "7 ", "1.5", "0x10", "2147483648", "--1", "+"}) {
        try {
            ZERO_ESQUERDA(QString::fromUtf8(bad), 2);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST(SharedFunctions, Arredonda)
{
    const struct {
        int decimals;
        double value, expected;
    } cases[] = {
        {2, 1.234, 1.23},
        {2, 1.235, 1.24},     // 1.2350000000000000977 in binary: up
        {2, 2.675, 2.67},     // 2.6749999999999998224 in binary: the written 18 digits round down
        {2, 2.5, 2.5},
        {0, 2.5, 3.0},        // an exact half goes away from zero
        {0, -2.5, -3.0},
        {0, 0.5, 1.0},
        {1, 0.05, 0.1},       // 0.05000000000000000277: up
        {2, -1.005, -1.0},    // -1.00499999999999989: down in magnitude
        {2, 0.004, 0.0},
        {2, 0.006, 0.01},
        {2, 0.0004, 0.0},
        {2, 999.995, 1000.0}, // 999.99500000000000455: carries through every digit
        {4, 1234.56789, 1234.5679},
        {2, 123456789012.345, 123456789012.35},
        {0, 0.0, 0.0},
        {-3, 7.6, 8.0},        // negative places count as none
        {30, 0.1, 0.1},        // more than 18 places count as 18
    };
    // The expected values follow each double's exact binary value, so 2.675 rounds down to 2.67.
    // Exact halves go away from zero, and the number of places is clamped to the range 0 to 18.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ARREDONDA(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    // A negative value that rounds to zero must come back as +0.0, not -0.0.
    EXPECT_FALSE(std::signbit(ARREDONDA(2, -0.001)));
}

TEST(SharedFunctions, CaminhoAlias)
{
    const AliasDirectories aliases = {{QStringLiteral("Contas"), QStringLiteral("/dados/contas/")},
                                      {QStringLiteral("CONTAS"), QStringLiteral("/outra/")},
                                      {QStringLiteral("FOLHA"), QString()}};
    // The lookup ignores case and the first matching alias wins, so 'contas' finds the 'Contas'
    // path before 'CONTAS'.
    EXPECT_EQ(CAMINHO_ALIAS(QStringLiteral("contas"), aliases), QStringLiteral("/dados/contas/"));
    EXPECT_EQ(CAMINHO_ALIAS(QStringLiteral("FOLHA"), aliases), QString());
    EXPECT_EQ(CAMINHO_ALIAS(QStringLiteral("NADA"), aliases), QString());
    EXPECT_EQ(CAMINHO_ALIAS(QStringLiteral("CONTAS"), {}), QString());
}

TEST(ReserveFragment, Texts)
{
    // With reserves included the fragment is a single blank. Otherwise it excludes 'RD' entries
    // and every entry whose PKEMPA is an 'RD' key, and the Qualified form prefixes the outer
    // columns with DESPES.
    EXPECT_EQ(reserveFragment(true, ReserveForm::Unqualified), QStringLiteral(" "));
    EXPECT_EQ(reserveFragment(true, ReserveForm::Qualified), QStringLiteral(" "));
    EXPECT_EQ(reserveFragment(false, ReserveForm::Unqualified),
              QStringLiteral(" AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') "));
    EXPECT_EQ(reserveFragment(false, ReserveForm::Qualified),
              QStringLiteral(" AND NOT DESPES.TPEM='RD' AND  DESPES.PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') "));
}
