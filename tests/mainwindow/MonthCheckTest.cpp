/*
 * Tests the checks that run when a reference month is chosen in the main window: payment orders
 * without an apportionment, then commitments whose apportioned and paid amounts differ. Each case
 * queues the answer the recorded choice dialog returns, calls chooseMonth, and then reads the
 * dialogs it recorded and the month the window kept. Answer 0 clears the month. Answer 1 clears it
 * and adds a warning that names the order or commitment. Answer -1 keeps the month and lets the
 * next check run.
 */
#include "WindowRig.h"
#include "tests/support/QtPrinters.h"
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using namespace tcecv::testing;
using namespace Qt::StringLiterals;
using Kind = RecordingDialogs::Kind;

namespace {

// Expected text of the first check's choice dialog, compared whole, line break and quotes
// included.
const QString kSemEmpenho = u"Foram encontrados alguns pagamentos sem especificação do empenho!\nEntre no módulo contas, "
                            u"no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques "
                            u"p/ empenhos\"!"_s;
// Expected text of the second check's choice dialog. It differs from kSemEmpenho only in its first
// sentence.
const QString kDiferenca = u"Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\nEntre no módulo "
                           u"contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                           u"cheques p/ empenhos\"!"_s;
// The warning after "&Já efetuei!" is this text, then the order or commitment number, then "!", as
// in kJaEfetuei + "501!".
const QString kJaEfetuei = u"Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE PAGAMENTO N."_s;

// March 2007: order 501 paid with no apportionment (and a non-compensated one that does not count).
// April 2007: commitment 7 (number 55) apportioned 100.00 but paid 90.00; commitment 8 balanced;
// a '99999' line that is not an apportionment.
void insertProblems(const YearInstallation &inst)
{
    // Orders 601 and 602 both have apportionment rows, so April raises only the difference.
    // Commitment 8 passes only if the 999 row is left out: 40 apportioned against 40 paid.
    inst.exec({
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (501, 'S', '2007-03-15')",
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (502, 'N', '2007-03-16')",
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (601, 'S', '2007-04-10')",
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (602, 'S', '2007-04-11')",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, VALOR, DTLAN, ITEM) VALUES (1, 601, 7, 55, 100, '2007-04-10', '1')",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, VALOR, DTLAN, ITEM) VALUES (2, 602, 8, 56, 40, '2007-04-11', '1')",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, VALOR, DTLAN, ITEM) VALUES (3, 602, 8, 56, 999, '2007-04-11', '99999')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (7, 1, 90, '2007-04-10', 601)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (8, 1, 40, '2007-04-11', 602)",
    });
}

} // namespace

// March: order 501 is compensated ('S') and has no RATEIO_PAGAMENTO row, so the first check
// reports it. Order 502 is 'N' and is ignored.
TEST(MonthCheck, PaymentWithoutApportionmentBothAnswersAndClosing)
{
    WindowRig rig;
    insertProblems(rig.inst);
    TestWindow &w = *rig.window;

    // "&Vou efetuar!": the month is cleared, nothing else.
    rig.dialogs.enqueueChoice(0);
    // chooseMonth(3) selects combo index 2 and runs the change handler, which runs the checks.
    rig.chooseMonth(3);
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const auto &d = rig.dialogs.shown()[0];
    EXPECT_EQ(d.kind, Kind::Choice);
    EXPECT_EQ(d.caption, u"TCE - CV"_s);
    EXPECT_EQ(d.icon, Dialogs::Icon::Information);
    EXPECT_EQ(d.text, kSemEmpenho);
    EXPECT_EQ(d.buttons, (QStringList{u"&Vou efetuar!"_s, u"&Já efetuei!"_s}));
    // After "&Vou efetuar!" the combo shows no selection (index -1), and referenceMonth() reads 0.
    EXPECT_EQ(w.cbMesRef->currentIndex(), -1);
    EXPECT_EQ(w.referenceMonth(), 0);
    rig.dialogs.clear();

    // "&Já efetuei!": cleared, and the payment order is named.
    rig.dialogs.enqueueChoice(1);
    // The queued answer 1 leads to a second dialog, the warning, so shown() holds two entries.
    rig.chooseMonth(3);
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    EXPECT_EQ(rig.dialogs.shown()[1].text, kJaEfetuei + u"501!"_s);
    EXPECT_EQ(rig.dialogs.shown()[1].caption, u"Atenção"_s);
    EXPECT_EQ(rig.dialogs.shown()[1].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(w.referenceMonth(), 0);
    rig.dialogs.clear();

    // Closed without an answer: the month stays and the second check runs (nothing to report).
    rig.dialogs.enqueueChoice(-1);
    // A closed dialog leaves the month at 3. The difference check then runs and finds nothing for
    // March, so only the first dialog is recorded.
    rig.chooseMonth(3);
    EXPECT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(w.referenceMonth(), 3);

    // A month with no problem: no dialog; the month stays.
    rig.dialogs.clear();
    // No orders are dated in May, so neither check shows a dialog and the month is kept.
    rig.chooseMonth(5);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(w.referenceMonth(), 5);
}

// In April, commitment PKEMP 7 is apportioned 100 but paid 90. The warning names its NEMPG (55),
// not the key 7.
TEST(MonthCheck, ApportionmentDifferenceNamesTheCommitmentNumber)
{
    WindowRig rig;
    insertProblems(rig.inst);
    TestWindow &w = *rig.window;
    rig.dialogs.enqueueChoice(0);
    rig.chooseMonth(4);
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, kDiferenca);
    EXPECT_EQ(rig.dialogs.shown()[0].caption, u"TCE - CV"_s);
    EXPECT_EQ(w.referenceMonth(), 0);
    rig.dialogs.clear();

    rig.dialogs.enqueueChoice(1);
    rig.chooseMonth(4);
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    // The number after the text is 55, the commitment number of the RATEIO_PAGAMENTO row.
    EXPECT_EQ(rig.dialogs.shown()[1].text, kJaEfetuei + u"55!"_s);
    EXPECT_EQ(w.referenceMonth(), 0);
    rig.dialogs.clear();

    // Answer -1 keeps April, just as it kept March in the previous test.
    rig.dialogs.enqueueChoice(-1);
    rig.chooseMonth(4);
    EXPECT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(w.referenceMonth(), 4);

    // Once the payment matches, the month passes.
    rig.inst.exec({"UPDATE DESSUB SET VAPAG = 100 WHERE PKEMP = 7"});
    rig.dialogs.clear();
    rig.chooseMonth(4);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

// January is checked from the 2nd to the 31st. Order 11 on 1 January and order 12 on 1 February
// must both be left out.
TEST(MonthCheck, JanuaryCoversTheSecondToTheThirtyFirst)
{
    WindowRig rig;
    // 1 January holds the opening entries; 1 February is another month.
    rig.inst.exec({
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (11, 'S', '2007-01-01')",
        "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (12, 'S', '2007-02-01')",
    });
    rig.chooseMonth(1);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(rig.window->referenceMonth(), 1);

    // Each day is tested alone: order 13 is deleted before it is inserted again with the new date.
    // Both edges, the 2nd and the 31st, must be reported.
    for (const char *day : {"2007-01-02", "2007-01-31"}) {
        SCOPED_TRACE(day);
        rig.inst.exec({"DELETE FROM ORDPAG WHERE ORDPG = 13"});
        const QString insert = u"INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (13, 'S', '%1')"_s.arg(QLatin1String(day));
        // exec takes C strings, so the formatted statement is converted to UTF-8 and held in sql
        // while exec runs.
        const QByteArray sql = insert.toUtf8();
        rig.inst.exec({sql.constData()});
        rig.dialogs.clear();
        rig.dialogs.enqueueChoice(1);
        rig.chooseMonth(1);
        // Answer 1 gives two dialogs, and the second names order 13, so the day falls inside
        // January's range.
        ASSERT_EQ(rig.dialogs.shown().size(), 2);
        EXPECT_EQ(rig.dialogs.shown()[1].text, kJaEfetuei + u"13!"_s);
    }
}

// Checks that the month check lets queued events run while it works. The check's result must not
// change.
TEST(MonthCheck, RunsWhileTheWindowsEventsKeepTurning)
{
    WindowRig rig;
    insertProblems(rig.inst);
    // Posted before the check: it fires during the check only when the window's thread is free.
    bool fired = false;
    bool firedWhileChecking = false;
    bool checking = false;
    // The zero-delay timer is queued before chooseMonth. It captures the locals by reference and
    // records whether checking was set when it fired.
    QTimer::singleShot(0, [&] {
        fired = true;
        firedWhileChecking = checking;
    });
    rig.dialogs.enqueueChoice(0);
    // checking is true only during chooseMonth. If firedWhileChecking is true, the timer ran
    // inside that call and not afterwards.
    checking = true;
    rig.chooseMonth(4);
    checking = false;
    EXPECT_TRUE(fired);
    EXPECT_TRUE(firedWhileChecking);
    // The check itself is unchanged: the difference of April is found.
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, kDiferenca);
    EXPECT_EQ(rig.window->referenceMonth(), 0);
}
