/*
 * Checks TrialBalanceSums against a reference that sums the same postings through a filtered
 * ClientDataset with SUM aggregates. The sums are checked both when the postings are added one by
 * one and when they are built from a saved JournalStore. FilteredSums loads the postings once, and
 * each totals call then swaps the filter twice: once for the rows before the start and once for
 * the period. The random journals mix codes that share prefixes with null and empty accounts,
 * undated rows, and amounts with and without whole hundreds. A second test covers patterns that
 * match no posting and postings that fall after the period.
 */
#include "annexes/lc101/trial_balance/JournalStore.h"
#include "annexes/lc101/trial_balance/TrialBalanceSums.h"
#include "platform/dataset/ClientDataset.h"
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace tcecv;
using annexes::lc101::AccountPattern;
using annexes::lc101::AccountTotals;
using annexes::lc101::JournalPosting;
using annexes::lc101::JournalStore;
using annexes::lc101::TrialBalanceSums;
using annexes::lc101::matchPattern;
using annexes::lc101::significantCode;
using dataset::ClientDataset;
using dataset::Currency;
using dataset::FieldDef;

namespace {

// The sums as the annex reads them without the fast path: the journal copy in a client
// dataset, filtered by date and account pattern, with SUM aggregates.
class FilteredSums {
public:
    explicit FilteredSums(const std::vector<JournalPosting> &postings) : m_ds(QStringLiteral("qrAnt"))
    {
        m_ds.addField(FieldDef::string(QStringLiteral("balco"), 6));
        m_ds.addField(FieldDef::date(QStringLiteral("datae")));
        m_ds.addField(FieldDef::currency(QStringLiteral("debit")));
        m_ds.addField(FieldDef::currency(QStringLiteral("credi")));
        m_ds.createDataSet();
        for (const JournalPosting &p : postings) {
            m_ds.append();
            // A null account or an invalid date is left unset, so the field stays null, as it does
            // for a batch header or an undated row.
            if (!p.balco.isNull())
                m_ds.fieldByName(QStringLiteral("balco")).setAsString(p.balco);
            if (p.datae.isValid())
                m_ds.fieldByName(QStringLiteral("datae")).setAsDate(p.datae);
            m_ds.fieldByName(QStringLiteral("debit")).setAsCurrency(p.debit);
            m_ds.fieldByName(QStringLiteral("credi")).setAsCurrency(p.credi);
            m_ds.post();
        }
        m_ds.addAggregate(QStringLiteral("Cre"), QStringLiteral("SUM(CREDI)"));
        m_ds.addAggregate(QStringLiteral("Deb"), QStringLiteral("SUM(DEBIT)"));
        m_ds.setAggregatesActive(true);
    }

    AccountTotals totals(const AccountPattern &pattern, const QDate &start, const QDate &end)
    {
        const QString like = pattern.likeText();
        const QString s = start.toString(QStringLiteral("dd/MM/yyyy")), e = end.toString(QStringLiteral("dd/MM/yyyy"));
        AccountTotals t;
        // The before sums take rows strictly earlier than the start; the second filter takes start
        // through end inclusive, so rows after the end count in neither.
        m_ds.setFilter(QStringLiteral("datae<'%1' and (balco like '%2')").arg(s, like));
        m_ds.setFiltered(true);
        t.debitBefore = m_ds.aggregateAsCurrency(QStringLiteral("Deb"));
        t.creditBefore = m_ds.aggregateAsCurrency(QStringLiteral("Cre"));
        // Filtering stays on from the previous step; only the filter text changes before the
        // aggregates are read again.
        m_ds.setFilter(QStringLiteral("datae>='%1' and datae<='%2' and (balco like '%3')").arg(s, e, like));
        t.debitIn = m_ds.aggregateAsCurrency(QStringLiteral("Deb"));
        t.creditIn = m_ds.aggregateAsCurrency(QStringLiteral("Cre"));
        return t;
    }

private:
    ClientDataset m_ds;
};

// All four totals go into one string, so a mismatch prints the whole set at once.
std::string describe(const AccountTotals &t)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(t.debitBefore.toString(), t.creditBefore.toString(), t.debitIn.toString(), t.creditIn.toString())
        .toStdString();
}

// Codes that sit next to each other in code order and share prefixes.
const char *const kCodes[] = {"100000", "110000", "111000", "111010", "111011", "111100", "111101", "1111",
                              "112001", "120000", "121101", "11",     "1",      "200000", "211101", "211",
                              "311101", "311102", "310000", "999901", "111",    "1110",   "11101"};

} // namespace

TEST(TrialBalanceSums, EqualTheFilteredSumsOnRandomJournals)
{
    // The seed is fixed, so a failing round repeats exactly.
    std::mt19937 rng(20080301u);
    auto below = [&](unsigned n) { return unsigned(rng() % n); };
    for (int round = 0; round < 6; ++round) {
        std::vector<JournalPosting> postings;
        const int count = 300 + int(below(900));
        std::vector<QString> codes;
        for (const char *c : kCodes)
            codes.push_back(QString::fromLatin1(c));
        // Each code is a digit from 1 to 3 followed by five 0/1 digits, for example "110100", so
        // many codes share prefixes with each other and with kCodes.
        for (int i = 0; i < 12; ++i) { // random six-digit codes with few distinct digits
            QString c = QString::number(1 + below(3));
            for (int d = 1; d < 6; ++d)
                c += QChar(u'0' + char16_t(below(2)));
            codes.push_back(c);
        }
        for (int i = 0; i < count; ++i) {
            JournalPosting p;
            const unsigned pick = below(100);
            // Three in a hundred postings get a null account and two an empty one, so the null and
            // empty cases are checked separately.
            if (pick < 3)
                p.balco = QString(); // batch header
            else if (pick < 5)
                p.balco = QStringLiteral("");
            else
                p.balco = codes[below(unsigned(codes.size()))];
            if (below(50) != 0)
                p.datae = QDate(2008, 1, 1).addDays(below(366));
            // Nine in ten amounts are multiplied by 100, so most are whole hundreds of scaled
            // units; the rest are not.
            const qint64 amount = qint64(below(10000000)) * (below(10) == 0 ? 1 : 100);
            (below(2) ? p.debit : p.credi) = Currency::fromScaled(amount);
            postings.push_back(p);
        }
        const int month = 1 + int(below(12));
        // The period is one whole month of 2008, except that January starts on the 2nd so that
        // postings dated 1 January count as before; for February the period is 1 to 29 February.
        const QDate start(2008, month, month == 1 ? 2 : 1);
        const QDate end(2008, month, start.daysInMonth());

        TrialBalanceSums fast(start, end);
        for (const JournalPosting &p : postings)
            fast.add(p.balco, p.datae, p.debit, p.credi);
        // finish is called after the last add and before any totals are read.
        fast.finish();

        // The same rows through the journal copy's own path.
        JournalStore store;
        for (const JournalPosting &p : postings)
            store.append(p);
        // The store is saved before fromStore reads it.
        store.save();
        const TrialBalanceSums fromStore = TrialBalanceSums::fromStore(store, start, end);

        FilteredSums naive(postings);
        std::set<QString> significant;
        for (const QString &c : codes)
            significant.insert(significantCode(c));
        // The class digits are added, 9 included, so the 999901 code has a class pattern to match.
        for (const char *cls : {"1", "2", "3", "9"})
            significant.insert(QString::fromLatin1(cls));
        for (const QString &code : significant) {
            const AccountPattern pattern = matchPattern(code);
            const AccountTotals expected = naive.totals(pattern, start, end);
            EXPECT_EQ(describe(fast.totals(pattern)), describe(expected)) << "round " << round << " " << code.toStdString();
            EXPECT_EQ(describe(fromStore.totals(pattern)), describe(expected)) << "round " << round << " " << code.toStdString();
        }
    }
}

TEST(TrialBalanceSums, PatternsWithoutAccountsReadZero)
{
    TrialBalanceSums sums(QDate(2008, 3, 1), QDate(2008, 3, 31));
    sums.add(QStringLiteral("111011"), QDate(2008, 3, 5), Currency::fromScaled(10000), {});
    sums.finish();
    // The only posting is on 111011: its sibling 111010, the class code "1" and "12" read all
    // zero, while "11" picks up the debit inside March.
    EXPECT_EQ(sums.totals(matchPattern(QStringLiteral("111010"))), AccountTotals{});
    EXPECT_EQ(sums.totals(matchPattern(QStringLiteral("1"))), AccountTotals{});
    EXPECT_EQ(sums.totals(matchPattern(QStringLiteral("12"))), AccountTotals{});
    EXPECT_EQ(sums.totals(matchPattern(QStringLiteral("11"))).debitIn, Currency::fromScaled(10000));
    // After the period: nowhere.
    TrialBalanceSums later(QDate(2008, 2, 1), QDate(2008, 2, 29));
    later.add(QStringLiteral("111011"), QDate(2008, 3, 5), Currency::fromScaled(10000), {});
    later.finish();
    EXPECT_EQ(later.totals(matchPattern(QStringLiteral("11"))), AccountTotals{});
}
