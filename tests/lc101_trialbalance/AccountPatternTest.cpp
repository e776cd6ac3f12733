/*
 * Tests how a six-digit account code reduces to its significant code and what that code matches.
 * Trailing zeros are dropped down to the group digits, and a trailing "10" is kept, as with
 * 111010. A one-digit class and a full code match only themselves exactly. Any other significant
 * code matches as a prefix; for example "11" takes 111011 but not 121011.
 */
#include "annexes/lc101/trial_balance/AccountPattern.h"
#include <gtest/gtest.h>

using namespace tcecv::annexes::lc101;

TEST(AccountPattern, SignificantCodesAndWhatTheyMatch)
{
    const struct {
        const char *balco, *significant, *like;
    } cases[] = {
        {"100000", "1", "100000"},   // a class matches only its own code
        {"110000", "11", "11%"},     {"111000", "111", "111%"}, {"110100", "1101", "1101%"},
        {"111100", "1111", "1111%"}, {"111010", "111010", "111010"}, // "10" is not a summary
        {"111011", "111011", "111011"}, {"000000", "0", "000000"},
    };
    for (const auto &c : cases) {
        const QString code = significantCode(QString::fromLatin1(c.balco));
        EXPECT_EQ(code, QString::fromLatin1(c.significant)) << c.balco;
        EXPECT_EQ(matchPattern(code).likeText(), QString::fromLatin1(c.like)) << c.balco;
    }
}

TEST(AccountPattern, ExactCodesDoNotCollectTheirNeighbours)
{
    // 111010 must not match 111011; otherwise a detail account would also collect its neighbour's
    // postings.
    const AccountPattern p = matchPattern(significantCode(QStringLiteral("111010")));
    EXPECT_TRUE(p.matches(QStringLiteral("111010")));
    EXPECT_FALSE(p.matches(QStringLiteral("111011")));
    const AccountPattern cls = matchPattern(QStringLiteral("1"));
    EXPECT_TRUE(cls.matches(QStringLiteral("100000")));
    EXPECT_FALSE(cls.matches(QStringLiteral("111011")));
    const AccountPattern group = matchPattern(QStringLiteral("11"));
    EXPECT_TRUE(group.matches(QStringLiteral("110000")));
    EXPECT_TRUE(group.matches(QStringLiteral("111011")));
    EXPECT_FALSE(group.matches(QStringLiteral("121011")));
}
