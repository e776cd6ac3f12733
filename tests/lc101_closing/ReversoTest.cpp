/*
 * Tests the year-end closing (REVERSO, and CALCULO in one test) against the shared database. Each
 * test loads its postings and commitment rows, runs the closing into a MemoryJournal, and compares
 * the saved copy, turned into strings, with the expected rows. The tests cover the budget,
 * patrimonial and financial batches, the vínculo filter, batch and sequence numbers across runs,
 * and errors from a database without a schema. ClosingEntries::batchNumber is read through a
 * static call and carries from one run to the next, as the December test checks.
 */
#include "ClosingFixture.h"
#include "MemoryJournal.h"
#include "annexes/lc101/trial_balance/ClosingEntries.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tcecv;
using annexes::lc101::ClosingEntries;
using tcecv::testing::closing;
using tcecv::testing::ClosingFixture;
using tcecv::testing::condia;
using tcecv::testing::copied;
using tcecv::testing::describe;
using tcecv::testing::MemoryJournal;

namespace {

// The end date of every run. describe prints no date for postings on this day.
const QDate kDecember(2008, 12, 31);

QStringList reverso(MemoryJournal &copy, const QString &group = {}, const QString &code = {})
{
    auto entries = closing(copy, group, code);
    // 1 is the success result. Only the saved rows are described, so rows appended but never saved
    // do not show.
    EXPECT_EQ(entries.REVERSO(kDecember), 1);
    return describe(copy.saved, kDecember);
}

// The rows from the header `title` on.
QStringList from(const QStringList &rows, const QString &title)
{
    const qsizetype at = rows.indexOf(title);
    // A missing header yields the single row "no <title>" instead of an empty list, so the failure
    // message names what was absent. The "nothing to transfer" case expects exactly this.
    return at < 0 ? QStringList{QStringLiteral("no ") + title} : rows.mid(at);
}

QString result(const char *revenue, const char *expense, const char *label, const char *difference)
{
    // The amounts arrive already formatted with a decimal comma. The template keeps two blanks
    // before the label, so expected strings must too.
    return QStringLiteral("Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a saber: "
                          "Receita Arrec:%1 Despesa Realizd:%2  %3 Verif:%4")
        .arg(QLatin1String(revenue), QLatin1String(expense), QLatin1String(label), QLatin1String(difference));
}

// Items by group: 10 (group 1, type 01), 20 and 21 (group 2, types 02 and 06), 30 (group 3,
// type 03), 40 (group 1, no type, vínculo 002/020 of no entity), 50 (group 1, type 05), 60
// (extra-budget). Commitment 6 is dated after the end date and 8 paid after it.
const char *const kCommitments = R"sql(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, EMPRESA) VALUES ('001', '010', '0001');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, EMPRESA) VALUES ('002', '020', NULL);
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (10, 'N', '3.3.90.30', '01', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (20, 'N', '3.1.90.11', '02', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (21, 'N', '3.1.90.11', '06', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (30, 'N', '3.1.90.13', '03', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (40, 'N', '3.3.90.39', NULL, '002', '020');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (50, 'N', '3.3.90.39', '05', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, CATEC, TIPOORC, VINGRUPO, VINCODIGO) VALUES (60, 'S', '3.3.90.30', '07', '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (1, 'OR', 10, 1, DATE '2008-02-01', 1000, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (2, 'OR', 20, 2, DATE '2008-02-01', 300, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (3, 'OR', 21, 3, DATE '2008-02-01', 50, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (4, 'OR', 30, 4, DATE '2008-02-01', 120, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (5, 'OR', 40, 5, DATE '2008-02-01', 250.50, '002', '020');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (6, 'OR', 50, 6, DATE '2009-01-02', 75, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (7, 'OR', 60, 7, DATE '2008-02-01', 500, '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (8, 'OR', 10, 8, DATE '2008-03-01', 200, '001', '010');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (1, 1, 400, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (2, 1, 100, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (3, 1, 50, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (4, 1, 20, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (5, 1, 50.25, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (6, 1, 75, DATE '2008-12-20');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (7, 1, 500, DATE '2008-05-01');
INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (8, 1, 200, DATE '2009-01-05');
)sql";

} // namespace

// In "surplus", revenue 153101 d10000 against expense 163101 c8000 leaves 2000, posted as 132101
// d2000 and 153101 c2000 h476. Equal amounts take the deficit branch with zero rows on 142101 and
// 153101. Expense alone (500.25) gives a deficit of 500.25 and no 163101 transfer row.
TEST(Reverso, BudgetSystem)
{
    // Entry types 34 to 36 and postings after the end date stay out of every sum.
    const QString excluded = condia("153101", "30/06/2008", "999", "0", 36) + condia("163101", "30/06/2008", "0", "111", 34)
                             + condia("151101", "30/06/2008", "50", "0", 35) + condia("153101", "01/01/2009", "10", "0", 5);
    struct Case {
        const char *name;
        QString script;
        QStringList expected;
    };
    const QList<Case> cases{
        {"surplus",
         condia("153101", "30/06/2008", "10000", "0", 5) + condia("163101", "30/06/2008", "0", "8000", 5)
             + condia("161101", "30/06/2008", "0", "5000", 5) + condia("162101", "30/06/2008", "0", "3000", 5)
             + condia("161102", "30/06/2008", "100", "0", 5) + condia("151101", "30/06/2008", "6000", "0", 5)
             + condia("152101", "30/06/2008", "4000", "0", 5) + excluded,
         {"[SISTEMA ORCAMENTARIO ie36]", "161101 d5000 h471 ie36", "162101 d3000 h471 ie36", "151101 c6000 h471 ie36",
          "152101 c4000 h471 ie36", "163101 d8000 h472 ie36", "153101 c8000 h473 ie36",
          "132101 d2000 ie36 «" + result("10000,00", "8000,00", "Superav", "2000,00") + "»", "153101 c2000 h476 ie36"}},
        {"equal amounts: the deficit branch with zeros",
         condia("153101", "30/06/2008", "8000", "0", 5) + condia("163101", "30/06/2008", "0", "8000", 5)
             + condia("151101", "30/06/2008", "8000", "0", 5) + excluded,
         {"[SISTEMA ORCAMENTARIO ie36]", "151101 c8000 h471 ie36", "163101 d8000 h472 ie36", "153101 c8000 h473 ie36",
          "142101 0 ie36 «" + result("8000,00", "8000,00", "Deficit", "0,00") + "»", "153101 0 h477 ie36"}},
        {"deficit with no revenue posting: no transfer of 163101",
         condia("163101", "30/06/2008", "0", "500.25", 5),
         {"[SISTEMA ORCAMENTARIO ie36]", "142101 c500.25 ie36 «" + result("0,00", "500,25", "Deficit", "500,25") + "»",
          "153101 d500.25 h477 ie36"}},
    };
    // Each case reloads the shared database and uses a fresh copy, so no case sees another's rows.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture::shared().load(c.script);
        MemoryJournal copy;
        EXPECT_EQ(reverso(copy), c.expected);
    }
}

TEST(Reverso, CommitmentsNotPaidByTypeAndEntity)
{
    // 325101 holds a credit of 1000, which the batch reverses as a debit of 1000 before the
    // per-type rows.
    ClosingFixture::shared().load(condia("325101", "30/06/2008", "0", "1000", 5) + QString::fromUtf8(kCommitments));
    MemoryJournal copy;
    // Type 02 leaves 300 − 100 = 200 on 321104, and type 03 leaves 120 − 20 = 100 on 321105 with
    // its own text. Item 21 (50 − 50) and the extra-budget item 60 give no row.
    const QStringList rows = reverso(copy);
    const QString part = QStringLiteral("«Parte transf. da conta 325101»");
    // Group 1: no type and no entity pairs with itself (250,50 − 50,25); type 01 leaves 1 200
    // − 400 (the payment of 2009 does not count); type 05 was paid but never committed up to
    // the end date. Group 2: type 06 is paid in full. Item 60 is extra-budget.
    const QStringList expected{"[SISTEMA PATRIMONIAL ie36]",
                               "325101 d1000 ie36",
                               "321102 c200.25 ie36 " + part,
                               "321102 c800 ie36 t01 " + part,
                               "321102 c-75 ie36 t05 " + part,
                               "321104 c200 ie36 t02 " + part,
                               "321105 c100 ie36 t03 «Empenhada no exercício»"};
    // Only the patrimonial batch and what follows it are compared.
    EXPECT_EQ(from(rows, "[SISTEMA PATRIMONIAL ie36]"), expected);
}

TEST(Reverso, TheCommitmentFilterRestrictsTheGroups)
{
    QString script = condia("325101", "30/06/2008", "0", "1000", 5) + QString::fromUtf8(kCommitments);
    script += condia("325101", "30/06/2008", "0", "9000", 5, "002", "020");
    // With group "001", item 40 (002/020) and the 9000 credit on 325101 under 002/020 both drop
    // out. So 325101 stays at 1000 and the c200.25 row disappears.
    ClosingFixture::shared().load(script);
    MemoryJournal copy;
    const QStringList rows = reverso(copy, QStringLiteral("001"));
    const QString part = QStringLiteral("«Parte transf. da conta 325101»");
    const QStringList expected{"[SISTEMA PATRIMONIAL ie36]",
                               "325101 d1000 ie36",
                               "321102 c800 ie36 t01 " + part,
                               "321102 c-75 ie36 t05 " + part,
                               "321104 c200 ie36 t02 " + part,
                               "321105 c100 ie36 t03 «Empenhada no exercício»"};
    EXPECT_EQ(from(rows, "[SISTEMA PATRIMONIAL ie36]"), expected);

    // A group that matches nothing: 325101 is 0 there and the batch is skipped.
    MemoryJournal none;
    // reverso still expects 1 here, so the quote in the group must not make the run fail. It only
    // matches no row.
    const QStringList noRows = reverso(none, QStringLiteral("9'9"));
    EXPECT_FALSE(noRows.contains("[SISTEMA PATRIMONIAL ie36]"));
}

TEST(Reverso, FinancialTransferAndBatchNumbers)
{
    struct Case {
        const char *name;
        QString script;
        QStringList financial;
        int lastBatch;
    };
    // The expected last batch depends on which batches are written: 802 with a transfer alone, 803
    // when a commitment batch also runs, and 801 when 242101 balances (700 debit against 700
    // credit).
    const QList<Case> cases{
        {"transfer, no commitments", condia("242101", "30/06/2008", "0", "700", 5),
         {"[SISTEMA FINANCEIRO ie36]", "242101 d700 ie36 «Saldo desta conta transferido para conta 241101»",
          "241101 c700 ie36 «Saldo Transferido da conta 242101»"},
         802},
        {"transfer after the commitments", condia("242101", "30/06/2008", "0", "700", 5) + condia("325101", "30/06/2008", "0", "1", 5),
         {"[SISTEMA FINANCEIRO ie36]", "242101 d700 ie36 «Saldo desta conta transferido para conta 241101»",
          "241101 c700 ie36 «Saldo Transferido da conta 242101»"},
         803},
        {"nothing to transfer", condia("242101", "30/06/2008", "700", "700", 5), {"no [SISTEMA FINANCEIRO ie36]"}, 801},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture::shared().load(c.script);
        MemoryJournal copy;
        EXPECT_EQ(from(reverso(copy), "[SISTEMA FINANCEIRO ie36]"), c.financial);
        EXPECT_EQ(ClosingEntries::batchNumber(), c.lastBatch);
        // The "no …" result has size 1, so the batch of the last row is checked only when transfer
        // rows exist.
        if (c.financial.size() > 1)
            EXPECT_EQ(*copy.saved.back().imp, c.lastBatch);
    }
}

TEST(Reverso, DecemberRunNumbersBatchesAndSequences)
{
    QString script = condia("351101", "01/01/2008", "500", "0", 1) + condia("361101", "01/01/2008", "0", "300", 1);
    script += condia("491101", "10/03/2008", "1000", "0", 5);
    script += condia("325101", "30/06/2008", "0", "1000", 5) + QString::fromUtf8(kCommitments);
    script += condia("242101", "30/06/2008", "0", "700", 5);
    ClosingFixture::shared().load(script);

    // The journal's own closing entries of types 34 and 36 leave the copy; type 35 never
    // reaches it from the journal, but a row of it stays like any other.
    MemoryJournal copy({copied("111101", 5), copied("153101", 34), copied("163101", 36), copied("491101", 35)});
    auto entries = closing(copy);
    // New rows are numbered from 1.
    entries.setSequence(1);
    const int before = ClosingEntries::batchNumber();
    ASSERT_EQ(entries.CALCULO(kDecember), 1);
    ASSERT_EQ(entries.REVERSO(kDecember), 1);
    // Equal sizes show that every written row was also saved.
    EXPECT_EQ(copy.rows.size(), copy.saved.size());

    QList<int> imps;
    QList<int> seqs;
    // Index 2 skips the two kept journal rows. Every row the closing adds must carry a batch and a
    // sequence, with sequencia 0.
    for (size_t i = 2; i < copy.saved.size(); ++i) {
        imps << *copy.saved[i].imp;
        seqs << *copy.saved[i].seq;
        EXPECT_EQ(copy.saved[i].sequencia, 0);
    }
    EXPECT_EQ(copy.saved[0].balco, "111101");
    EXPECT_EQ(copy.saved[1].balco, "491101");
    // 4 compensation rows; 700: header and 2 rows; 701: header and 2 rows; 800: header, the
    // deficit rows; 801: header, 325101 and 5 group rows; 803: header and 2 rows.
    QList<int> expected(4, before);
    // That is 4 + 3 + 3 + 3 + 7 + 3 = 23 rows, so the sequences run from 1 to 23 and sequence()
    // then returns 24.
    expected << QList<int>(3, 700) << QList<int>(3, 701) << QList<int>(3, 800) << QList<int>(7, 801)
             << QList<int>(3, 803);
    EXPECT_EQ(imps, expected);
    for (int i = 0; i < seqs.size(); ++i)
        EXPECT_EQ(seqs[i], i + 1);
    EXPECT_EQ(entries.sequence(), seqs.size() + 1);

    // The next run's compensation carries the batch the last one ended with.
    MemoryJournal next;
    // This ClosingEntries has no setSequence call and a fresh copy, yet its first row must still
    // have sequence 1.
    auto again = closing(next);
    ASSERT_EQ(again.CALCULO(kDecember), 1);
    EXPECT_EQ(*next.saved.front().imp, 803);
    EXPECT_EQ(*next.saved.front().seq, 1);
}

TEST(Reverso, ErrorsPropagate)
{
    tcecv::testing::TestDatabase empty; // no host schema at all
    MemoryJournal copy;
    // Both filters are empty. With no host tables, REVERSO must throw rather than return a status.
    ClosingEntries entries(empty.connection(), copy, {}, {});
    EXPECT_THROW(entries.REVERSO(kDecember), std::exception);
}
