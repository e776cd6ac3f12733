/*
 * Checks the demo generator's random source: equal seeds give equal sequences, another seed
 * diverges on the first draw, one seed's first three values are pinned, and bounded draws stay
 * inside their limits and reach every value.
 */
#include "db/demo/Random.h"
#include <gtest/gtest.h>
#include <set>

using tcecv::demo::Random;

TEST(DemoRandom, SameSeedSameSequenceAndKnownFirstValues)
{
    Random a(42), b(42), c(43);
    std::vector<quint64> first;
    for (int i = 0; i < 100; ++i) {
        const quint64 x = a.next();
        EXPECT_EQ(x, b.next());
        first.push_back(x);
    }
    // Only c's first draw is compared with a's first, so a different seed must differ at once.
    EXPECT_NE(first.front(), c.next());
    // The reference xoshiro256** sequence seeded through splitmix64: a change here would
    // change every demo database.
    Random pinned(20070101);
    EXPECT_EQ(pinned.next(), 0x8b18d14275377940ULL);
    EXPECT_EQ(pinned.next(), 0x63e26e160113b078ULL);
    EXPECT_EQ(pinned.next(), 0x7608e5960f2ed3ccULL);
}

TEST(DemoRandom, BoundedDrawsStayInRangeAndCoverIt)
{
    Random r(7);
    std::set<qint64> seen;
    for (int i = 0; i < 2000; ++i) {
        const qint64 x = r.between(-3, 3);
        ASSERT_GE(x, -3);
        ASSERT_LE(x, 3);
        seen.insert(x);
        // below(10) must stay strictly under 10.
        ASSERT_LT(r.below(10), 10u);
    }
    // Seven values, -3 to 3, so both ends are included; 2000 draws make missing one implausible.
    EXPECT_EQ(seen.size(), 7u);
    // A range of one value returns that value.
    EXPECT_EQ(r.between(5, 5), 5);
}
