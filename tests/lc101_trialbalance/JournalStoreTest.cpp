/*
 * Tests JournalStore. load() copies CONDIA postings up to an end date, under an optional vínculo
 * filter, without entry type 35 and ordered by account. Rows can be appended or marked deleted,
 * save() makes them permanent, and reopen() drops everything since the last save. posting() builds
 * a minimal posting for 5 March 2008, and balcos() lists the accounts of the rows not marked
 * deleted.
 */
#include "LedgerDatabase.h"
#include "annexes/lc101/trial_balance/JournalStore.h"
#include "annex_frame/VinculoFilter.h"
#include <gtest/gtest.h>

using namespace tcecv;
using annexes::lc101::JournalPosting;
using annexes::lc101::JournalStore;
using dataset::Currency;
using tcecv::testing::LedgerDatabase;

namespace {

JournalPosting posting(const char *balco, int ie, qint64 debitCents = 0)
{
    JournalPosting p;
    p.balco = QString::fromLatin1(balco);
    p.datae = QDate(2008, 3, 5);
    // fromScaled takes ten-thousandths, as 10000000 for a credit of 1.000,00 shows, so cents are
    // multiplied by 100; 40 becomes 0,40.
    p.debit = Currency::fromScaled(debitCents * 100);
    p.ie = ie;
    return p;
}

QStringList balcos(const JournalStore &store)
{
    QStringList out;
    // rows() still holds rows marked deleted, so isDeleted filters them out.
    for (std::size_t i = 0; i < store.rows().size(); ++i)
        if (!store.isDeleted(i))
            out << store.posting(i).balco;
    return out;
}

} // namespace

TEST(JournalStore, CopiesTheJournalUpToTheEndWithoutTypeThirtyFiveInAccountOrder)
{
    const struct {
        const char *what;
        QDate end;
        QString group;
        int rows;
    } cases[] = {
        {"March", QDate(2008, 3, 31), {}, 13},
        {"December: 34 and 36 stay, 35 goes", QDate(2008, 12, 31), {}, 19},
        {"March, vínculo group 002", QDate(2008, 3, 31), QStringLiteral("002"), 2},
        {"before the year", QDate(2007, 12, 31), {}, 0},
    };
    for (const auto &c : cases) {
        JournalStore store;
        // The CONDIA filter on the group alone with an empty code; an empty group is expected to
        // leave the journal unfiltered.
        store.load(LedgerDatabase::shared().connection(), c.end,
                   frame::RETORNA_FILTRO(QStringLiteral("CONDIA"), c.group, {}, frame::FilterForm::And));
        EXPECT_EQ(int(store.savedCount()), c.rows) << c.what;
        QStringList codes = balcos(store);
        QStringList sorted = codes;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(codes, sorted) << c.what;
        for (std::size_t i = 0; i < store.rows().size(); ++i) {
            const JournalPosting p = store.posting(i);
            EXPECT_LE(p.datae, c.end) << c.what;
            // A null entry type counts as 0, so only a stored 35 would fail.
            EXPECT_NE(p.ie.value_or(0), 35) << c.what;
        }
    }
}

TEST(JournalStore, KeepsEveryColumn)
{
    JournalStore store;
    store.load(LedgerDatabase::shared().connection(), QDate(2008, 1, 31), {});
    const JournalPosting *opening = nullptr;
    std::vector<JournalPosting> all;
    for (std::size_t i = 0; i < store.rows().size(); ++i)
        all.push_back(store.posting(i));
    // The pointer points into all, which is not changed afterwards, so it stays valid.
    for (const JournalPosting &p : all)
        if (p.balco == QLatin1String("211101"))
            opening = &p;
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->datae, QDate(2008, 1, 1));
    EXPECT_EQ(opening->credi, Currency::fromScaled(10000000));
    EXPECT_EQ(opening->debit, Currency{});
    EXPECT_EQ(opening->ie, 1);
    EXPECT_EQ(opening->histo, QStringLiteral("400"));
    EXPECT_EQ(opening->imp, 1);
    EXPECT_EQ(opening->seq, 2);
    EXPECT_EQ(opening->sequencia, 2);
    EXPECT_EQ(opening->discri, QStringLiteral("Saldo anterior"));
    EXPECT_TRUE(opening->tipo.isEmpty());
    EXPECT_EQ(opening->titco, QStringLiteral("Fornecedores"));
    EXPECT_EQ(opening->vingrupo, QStringLiteral("001"));
    EXPECT_EQ(opening->vincodigo, QStringLiteral("000"));
}

TEST(JournalStore, ReopenReturnsToTheRowsAsLastSaved)
{
    JournalStore store;
    store.append(posting("111011", 1, 10));
    store.append(posting("311101", 34, 20));
    store.append(posting("311101", 36, 30));
    store.save();

    // Unsaved appends and removals are dropped by reopen.
    store.append(posting("491101", 35, 40));
    // Removal only marks rows, so savedCount stays at 3 until save().
    store.removeEntryTypes({34, 36});
    EXPECT_EQ(balcos(store), (QStringList{"111011", "491101"}));
    EXPECT_EQ(store.savedCount(), 3u);
    store.reopen();
    EXPECT_EQ(balcos(store), (QStringList{"111011", "311101", "311101"}));

    // Saved removals are gone for good; the appended rows stay after a save.
    store.removeEntryTypes({34, 36});
    store.append(posting("491101", 35, 40));
    store.save();
    store.append(posting("451101", 35, 50));
    store.reopen();
    EXPECT_EQ(balcos(store), (QStringList{"111011", "491101"}));
    EXPECT_EQ(store.posting(1).ie, 35);
    EXPECT_EQ(store.posting(1).debit, Currency::fromScaled(4000));
    // Null entry types are never removed.
    JournalPosting header;
    header.titco = QStringLiteral("SISTEMA PATRIMONIAL");
    store.append(header);
    // After the save, 491101 (type 35) is removed, while the header has no type and stays, even
    // though 0 is in the list; the two saved rows are 111011 and the header.
    store.removeEntryTypes({0, 34, 35, 36});
    store.save();
    EXPECT_EQ(store.savedCount(), 2u);
    EXPECT_EQ(store.posting(1).titco, QStringLiteral("SISTEMA PATRIMONIAL"));
    EXPECT_FALSE(store.posting(1).ie.has_value());
}
