#include "ClosingFixture.h"
#include "MemoryJournal.h"
#include "annexes/lc101/trial_balance/ClosingEntries.h"
#include <gtest/gtest.h>

using namespace tcecv;
using annexes::lc101::ClosingEntries;
using tcecv::testing::closing;
using tcecv::testing::ClosingFixture;
using tcecv::testing::condia;
using tcecv::testing::describe;
using tcecv::testing::MemoryJournal;

namespace {

const QDate kMarch(2008, 3, 31);

// Opening debit balance A of 351101, credit balance B of 361101 and result R (debit balance
// of 491101 in March), with postings the sums must leave out.
QString journal(int a, int b, int r)
{
    QString sql;
    if (a)
        sql += condia("351101", "01/01/2008", QString::number(a), "0", 1);
    if (b)
        sql += condia("361101", "01/01/2008", "0", QString::number(b), 2);
    if (r)
        sql += condia("491101", "10/03/2008", r > 0 ? QString::number(r) : "0", r < 0 ? QString::number(-r) : "0", 5);
    // Not opening balances: a later date, or another entry type.
    sql += condia("351101", "02/01/2008", "999", "0", 1);
    sql += condia("361101", "01/01/2008", "0", "777", 4);
    // After the end date.
    sql += condia("491101", "01/04/2008", "555", "0", 5);
    return sql;
}

// The rows of the batch "SISTEMA PATRIMONIAL" (between its header and the next one).
QStringList patrimonialRows(const QStringList &rows)
{
    const qsizetype from = rows.indexOf("[SISTEMA PATRIMONIAL ie35]");
    const qsizetype to = rows.indexOf("[SISTEMA ECONOMICO ie35]");
    if (from < 0 || to < from)
        return {QStringLiteral("headers missing")};
    return rows.mid(from + 1, to - from - 1);
}

struct CaseRow {
    const char *name;
    int a, b, r;
    QStringList expected;
};

class EightCases : public ::testing::TestWithParam<CaseRow> {};

} // namespace

TEST_P(EightCases, PostsTheRowsOfItsCondition)
{
    const CaseRow &c = GetParam();
    ClosingFixture::shared().load(journal(c.a, c.b, c.r));
    MemoryJournal copy;
    auto entries = closing(copy);
    entries.setSequence(1);
    ASSERT_EQ(entries.CALCULO(kMarch), 1);
    EXPECT_EQ(patrimonialRows(describe(copy.saved, kMarch)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calculo, EightCases,
    ::testing::Values(
        CaseRow{"B_N", 0, 300, -100, {"391101 d100 h466 ie35", "361101 c100 h468 ie35"}},
        CaseRow{"A_NBelowA", 500, 0, -100, {"391101 d100 h496 ie35", "351101 c100 h467 ie35"}},
        CaseRow{"A_NAboveA", 500, 0, -800,
                {"391101 d500 h465 ie35", "391101 d300 h466 ie35", "351101 c500 h467 ie35", "361101 c300 h482 ie35"}},
        CaseRow{"B_PBelowB", 0, 300, 100, {"391101 c100 h484 ie35", "361101 d100 h494 ie35"}},
        CaseRow{"B_PAboveB", 0, 300, 500,
                {"391101 c300 h493 ie35", "361101 d300 h495 ie35", "391101 c200 h484 ie35", "351101 d200 h482 ie35"}},
        CaseRow{"A_P", 500, 0, 1000, {"391101 c1000 h484 ie35", "351101 d1000 h482 ie35"}},
        CaseRow{"None_P", 0, 0, 1000, {"391101 c1000 h484 ie35", "351101 d1000 h482 ie35"}},
        CaseRow{"None_N", 0, 0, -1000, {"391101 d1000 h466 ie35", "361101 c1000 h468 ie35"}},
        // Exactly equal: neither of the two rows for A (or B) applies.
        CaseRow{"NEqualsA", 500, 0, -500, {}},
        CaseRow{"PEqualsB", 0, 300, 300, {}},
        CaseRow{"NoResult", 500, 0, 0, {}}),
    [](const ::testing::TestParamInfo<CaseRow> &info) { return std::string(info.param.name); });

TEST(Calculo, WholeClosingForTheOpeningBalancesAndTheResult)
{
    struct Whole {
        int a, b, r;
        QStringList expected;
    };
    const QList<Whole> cases{
        // No opening balances and no result: the headers and the result closing with zeros.
        {0, 0, 0, {"[SISTEMA PATRIMONIAL ie35]", "[SISTEMA ECONOMICO ie35]", "491101 0 h492 ie35", "451101 0 h491 ie35"}},
        // B below A: B is compensated on 1 January; A stays 500 and the result closes against it.
        {500, 300, 1000,
         {"351101 c300 h466 ie1 @01/01/2008", "391101 d300 h466 ie1 @01/01/2008", "361101 d300 h466 ie1 @01/01/2008",
          "391101 c300 h466 ie1 @01/01/2008", "[SISTEMA PATRIMONIAL ie35]", "391101 c1000 h484 ie35",
          "351101 d1000 h482 ie35", "[SISTEMA ECONOMICO ie35]", "491101 c1000 h492 ie35", "451101 d1000 h491 ie35"}},
        // Equal balances: A is compensated; B keeps its 300 and takes the loss.
        {300, 300, -200,
         {"361101 d300 h466 ie1 @01/01/2008", "391101 c300 h466 ie1 @01/01/2008", "351101 c300 h466 ie1 @01/01/2008",
          "391101 d300 h466 ie1 @01/01/2008", "[SISTEMA PATRIMONIAL ie35]", "391101 d200 h466 ie35",
          "361101 c200 h468 ie35", "[SISTEMA ECONOMICO ie35]", "491101 d200 h469 ie35", "461101 c200 h470 ie35"}},
    };
    for (const Whole &c : cases) {
        SCOPED_TRACE(::testing::Message() << "A=" << c.a << " B=" << c.b << " R=" << c.r);
        ClosingFixture::shared().load(journal(c.a, c.b, c.r));
        MemoryJournal copy;
        auto entries = closing(copy);
        ASSERT_EQ(entries.CALCULO(kMarch), 1);
        EXPECT_EQ(describe(copy.saved, kMarch), c.expected);
    }
}

TEST(Calculo, StartsFromTheSavedCopyAndSavesItWithTheClosing)
{
    ClosingFixture::shared().load(journal(0, 0, 0));
    MemoryJournal copy({tcecv::testing::copied("111101", 5)});
    copy.rows.push_back(tcecv::testing::copied("999999", 5)); // never saved: reopening drops it
    auto entries = closing(copy);
    ASSERT_EQ(entries.CALCULO(kMarch), 1);
    EXPECT_EQ(copy.saves, 1);
    EXPECT_EQ(describe(copy.rows, kMarch), describe(copy.saved, kMarch));
    ASSERT_EQ(copy.saved.size(), 5u);
    EXPECT_EQ(copy.saved.front().balco, "111101");
}

TEST(Calculo, AnErrorReturnsMinusOneAndLeavesTheCopyAsSaved)
{
    struct Failure {
        const char *name;
        QString script;
        int appendsBeforeFailure;
    };
    const QList<Failure> cases{
        {"fiscal year not a year", "UPDATE CADCLI SET MEXER = '20X8';", -1},
        {"no CADCLI row", "DELETE FROM CADCLI;", -1},
        // The copy fails half-way through the opening compensation.
        {"copy fails while posting", journal(500, 300, 1000), 2},
        {"copy fails in the result closing", journal(500, 300, 1000), 8},
    };
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture::shared().load(c.script);
        MemoryJournal copy({tcecv::testing::copied("111101", 5)});
        copy.appendsBeforeFailure = c.appendsBeforeFailure;
        auto entries = closing(copy);
        EXPECT_EQ(entries.CALCULO(kMarch), -1);
        EXPECT_EQ(copy.saves, 0);
        EXPECT_EQ(describe(copy.saved, kMarch), QStringList{"111101 d1 h1 ie5 @01/02/2008"});
        EXPECT_EQ(describe(copy.rows, kMarch), describe(copy.saved, kMarch));
    }
}

TEST(Calculo, ADatabaseErrorIsSwallowed)
{
    tcecv::testing::TestDatabase empty; // no host schema at all
    MemoryJournal copy;
    ClosingEntries entries(empty.connection(), copy, {}, {});
    EXPECT_EQ(entries.CALCULO(kMarch), -1);
    EXPECT_EQ(copy.saves, 0);
}

TEST(Calculo, TheVinculoFilterRestrictsTheSums)
{
    QString sql = condia("491101", "10/03/2008", "1000", "0", 5, "001", "010");
    sql += condia("491101", "11/03/2008", "5000", "0", 5, "002", "010");
    sql += condia("491101", "12/03/2008", "300", "0", 5, "001", "020");
    sql += condia("361101", "01/01/2008", "0", "700", 1, "002", "010");
    ClosingFixture::shared().load(sql);

    struct Filter {
        QString group, code;
        QStringList economic;
        int patrimonial; // rows of the result closing against the opening balances
    };
    const QList<Filter> cases{
        // The opening balance of 361101 lies in vínculo 002/010 only: without it the result
        // closes as if there were no opening balances (two rows instead of four).
        {"", "", {"491101 c6300 h492 ie35", "451101 d6300 h491 ie35"}, 4},
        {"001", "", {"491101 c1300 h492 ie35", "451101 d1300 h491 ie35"}, 2},
        {" 001 ", "01", {"491101 c1000 h492 ie35", "451101 d1000 h491 ie35"}, 2},
        {"", "02", {"491101 c300 h492 ie35", "451101 d300 h491 ie35"}, 2},
        {"0'1", "' OR '1'='1", {"491101 0 h492 ie35", "451101 0 h491 ie35"}, 0}, // plain characters
    };
    for (const Filter &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group.toStdString() << "/" << c.code.toStdString());
        MemoryJournal copy;
        auto entries = closing(copy, c.group, c.code);
        ASSERT_EQ(entries.CALCULO(kMarch), 1);
        const QStringList rows = describe(copy.saved, kMarch);
        EXPECT_EQ(rows.mid(rows.indexOf("[SISTEMA ECONOMICO ie35]") + 1), c.economic);
        EXPECT_EQ(patrimonialRows(rows).size(), c.patrimonial);
    }
}
