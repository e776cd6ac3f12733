/*
 * Tests how vínculos are chosen in the main window. Leaving the group or code field looks up the
 * typed prefix and fills the LGRUPO/LCODIGO labels. A miss shows a message and opens the
 * FrmPesquisaVinculo search through execDialog, which TestWindow answers and counts. FormActivate
 * fills the dialog's tree of groups and codes. With CHECK set, the tree lists only vínculos in use
 * in RECDIS, DESDIS or DESCON. currentValue reads the row the dialog's dataset stands on, and OK
 * copies that row into the window's fields.
 */
#include "WindowRig.h"
#include "app/vinculo/FrmPesquisaVinculo.h"
#include "platform/dataset/ClientDataset.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using namespace tcecv::testing;
using namespace Qt::StringLiterals;

namespace {

// Groups 010 and 011 share the prefix "01"; 030 has codes but no group row; "O'B" has a quote.
// In use: 010/001 (revenue allotment), 010/002 (expense allotment), 011/001 (bank account).
void insertVinculos(const YearInstallation &inst)
{
    // Groups and codes are inserted out of order (011 before 010, 002 before 001), so any order
    // the tests expect must come from the lookup, not from insertion. 'O''B' is SQL quoting for
    // O'B. Group 020 has a code that nothing uses.
    inst.exec({
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('011', 'Saúde')",
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('010', 'Educação')",
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('020', 'Assistência')",
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('O''B', 'Com aspas')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('010', '002', 'MDE')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('010', '001', 'Fundeb')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('011', '001', 'ASPS')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('020', '001', 'Fundo social')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('030', '009', 'Sem grupo')",
        "INSERT INTO RECDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '010', '001')",
        "INSERT INTO DESDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '010', '002')",
        "INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES ('1', '011', '001')",
    });
}

// Flattens the tree into one list: each group's text, then its children's texts with two leading
// spaces. One comparison checks both order and nesting.
QStringList treeTexts(QTreeWidget *tree)
{
    QStringList out;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        out << group->text(0);
        for (int c = 0; c < group->childCount(); ++c)
            out << u"  "_s + group->child(c)->text(0);
    }
    return out;
}

} // namespace

// Typed text is matched as a prefix, and LIKE wildcards in it still act as wildcards. For example,
// "0_1" matches 011 but not 010, and "00_" then matches code 001. Quotes and SQL fragments are
// matched as text, and both misses show the typed text back.
TEST(VinculoLookups, SeveralMatchesNoMatchAndHostileQuotes)
{
    WindowRig rig;
    insertVinculos(rig.inst);
    TestWindow &w = *rig.window;

    // Empty messages mean the lookup found a match. Otherwise one message is expected for each
    // miss, in order.
    struct Case {
        QString group, code;
        QString groupName, codeName; // expected labels
        QStringList messages;        // shown before the search dialog opens
    } cases[] = {
        {u"01"_s, u"00"_s, u"Educação"_s, u"Fundeb"_s, {}},     // several matches: the first (lowest) one
        {u""_s, u"001"_s, u""_s, u"Fundeb"_s, {}},              // no group typed: any group
        {u"011"_s, u"0"_s, u"Saúde"_s, u"ASPS"_s, {}},
        {u"O'"_s, u""_s, u"Com aspas"_s, u""_s, {}},            // a quote is a plain character
        {u"9"_s, u""_s, u"-"_s, u""_s, {u"Não existem vinculos iniciando com 9"_s}},
        {u"0' OR '1'='1"_s, u"x' OR ''='"_s, u"-"_s, u"-"_s,
         {u"Não existem vinculos iniciando com 0' OR '1'='1"_s,
          u"Não existem vinculos iniciando com grupo \"0' OR '1'='1\" and subgrupo iniciando com \"x' OR ''='\""_s}},
        {u"%"_s, u"_"_s, u"Educação"_s, u"Fundeb"_s, {}},        // wildcards typed stay wildcards
        {u"0_1"_s, u"00_"_s, u"Saúde"_s, u"ASPS"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.group + u" / "_s + c.code).toStdString());
        rig.dialogs.clear();
        w.dialogsOpened = 0;
        // Labels are set to "-" first, so a label the lookup leaves alone reads "-" in the
        // expected values.
        w.LGRUPO->setText(u"-"_s);
        w.LCODIGO->setText(u"-"_s);
        w.edVingrupo->setText(c.group);
        w.edVinCodigo->setText(c.code);
        // The exit handlers are called directly: the group first, then the code, which uses the
        // group typed.
        w.edVingrupoExit();
        w.edVinCodigoExit();
        EXPECT_EQ(w.LGRUPO->text(), c.groupName);
        EXPECT_EQ(w.LCODIGO->text(), c.codeName);
        EXPECT_EQ(rig.dialogs.texts(), c.messages);
        for (const auto &shown : rig.dialogs.shown())
            EXPECT_EQ(shown.caption, u"Atenção"_s);
        // onDialog is unset here, so each search opened is rejected and copies nothing. The count
        // of opened dialogs must equal the number of misses.
        EXPECT_EQ(w.dialogsOpened, c.messages.size()); // each miss opens the search
    }
}

// With CHECK on by default, only the three vínculos in use appear. Tree text is "group   name" for
// a group and "group code   name" for a code, with three spaces before the name.
TEST(VinculoSearch, TreeOfUsedOrAllVinculosAndPega)
{
    WindowRig rig;
    insertVinculos(rig.inst);
    FrmPesquisaVinculo dialog(rig.window.get());
    EXPECT_EQ(dialog.windowTitle(), u"Pesquisa de Vínculos"_s);
    EXPECT_TRUE(dialog.CHECK->isChecked());
    dialog.FormActivate();
    EXPECT_EQ(treeTexts(dialog.TreeView1), (QStringList{
                                               u"010   Educação"_s,
                                               u"  010 001   Fundeb"_s,
                                               u"  010 002   MDE"_s,
                                               u"011   Saúde"_s,
                                               u"  011 001   ASPS"_s,
                                           }));
    // After filling, the dataset stands on the last row.
    EXPECT_EQ(dialog.currentValue(u"VINCODIGONOME"_s), u"ASPS"_s);

    // A group chosen with the mouse moves to its first code, which is located.
    dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(0));
    // A click on a group selects its first code, 001 Fundeb, and moves the dataset to it, so the
    // group name can be read too.
    dialog.TreeView1Click();
    EXPECT_EQ(dialog.TreeView1->currentItem()->text(0), u"010 001   Fundeb"_s);
    EXPECT_EQ(dialog.currentValue(u"VINCODIGO"_s), u"001"_s);
    EXPECT_EQ(dialog.currentValue(u"VINGRUPONOME"_s), u"Educação"_s);
    // Changing the current item alone moves the dataset. No click handler is called before MDE is
    // read.
    dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(0)->child(1));
    EXPECT_EQ(dialog.currentValue(u"VINCODIGONOME"_s), u"MDE"_s);

    // No node selected: the hint.
    dialog.TreeView1->setCurrentItem(nullptr);
    // With no node selected, the hint is shown once, with the "Atenção" caption.
    EXPECT_EQ(rig.dialogs.texts(), QStringList{u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s});
    EXPECT_EQ(rig.dialogs.shown()[0].caption, u"Atenção"_s);
    rig.dialogs.clear();

    // Unchecked: every vínculo, the one without a group row under an empty name.
    dialog.CHECK->setChecked(false);
    // Unchecking the box reloads the tree at once with every vínculo, including 020 and the
    // groupless 030.
    EXPECT_EQ(treeTexts(dialog.TreeView1), (QStringList{
                                               u"010   Educação"_s,
                                               u"  010 001   Fundeb"_s,
                                               u"  010 002   MDE"_s,
                                               u"011   Saúde"_s,
                                               u"  011 001   ASPS"_s,
                                               u"020   Assistência"_s,
                                               u"  020 001   Fundo social"_s,
                                               u"030   "_s,
                                               u"  030 009   Sem grupo"_s,
                                           }));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()); // reloading is not a choice
}

// onDialog plays the user. The cast assumes btnconsultaPreClick passes a FrmPesquisaVinculo to
// execDialog. It must call FormActivate itself, because the dialog is never really shown.
TEST(VinculoSearch, OkCopiesTheChosenVinculoCancelCopiesNothing)
{
    WindowRig rig;
    insertVinculos(rig.inst);
    TestWindow &w = *rig.window;

    // Choosing child 1 of group 010 (010 002 MDE) and accepting copies both codes and both names
    // into the window.
    w.onDialog = [](QDialog &d) {
        auto &dialog = static_cast<FrmPesquisaVinculo &>(d);
        dialog.FormActivate();
        dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(0)->child(1));
        return int(QDialog::Accepted);
    };
    w.btnconsultaPreClick();
    EXPECT_EQ(w.edVingrupo->text(), u"010"_s);
    EXPECT_EQ(w.edVinCodigo->text(), u"002"_s);
    EXPECT_EQ(w.LGRUPO->text(), u"Educação"_s);
    EXPECT_EQ(w.LCODIGO->text(), u"MDE"_s);

    // Rejecting leaves the fields as the previous OK set them: the code is still 002.
    w.onDialog = [](QDialog &d) {
        static_cast<FrmPesquisaVinculo &>(d).FormActivate();
        return int(QDialog::Rejected);
    };
    w.btnconsultaPreClick();
    EXPECT_EQ(w.edVinCodigo->text(), u"002"_s);

    // OK without a choice: the row the list ended on.
    w.onDialog = [](QDialog &d) {
        static_cast<FrmPesquisaVinculo &>(d).FormActivate();
        return int(QDialog::Accepted);
    };
    // Filling leaves the dataset on its last row, so OK with no choice copies 011 / ASPS.
    w.btnconsultaPreClick();
    EXPECT_EQ(w.edVingrupo->text(), u"011"_s);
    EXPECT_EQ(w.LCODIGO->text(), u"ASPS"_s);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()); // closing the dialog shows no hint
}

// Way 0 calls the double-click handler, and way 1 sends Return to the tree. Either must finish the
// dialog as Accepted, with the chosen row (011 001 ASPS) still current.
TEST(VinculoSearch, DoubleClickAndEnterPressOk)
{
    WindowRig rig;
    insertVinculos(rig.inst);
    for (int way = 0; way < 2; ++way) {
        FrmPesquisaVinculo dialog(rig.window.get());
        dialog.FormActivate();
        dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(1)->child(0));
        int result = -1;
        // open() does not block, so the finished signal is caught in result. Its starting value -1
        // stays if the dialog never finishes.
        QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
        dialog.open();
        if (way == 0) {
            dialog.TreeView1DblClick();
        } else {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog.TreeView1, &enter);
        }
        EXPECT_EQ(result, int(QDialog::Accepted)) << way;
        EXPECT_EQ(dialog.currentValue(u"VINGRUPO"_s), u"011"_s);
    }
}

// The window is shown and activated so that focus changes can be checked with real key events.
TEST(VinculoLookups, EnterAndArrowsMoveAlongAndLeavingAFieldLooksItUp)
{
    WindowRig rig;
    insertVinculos(rig.inst);
    TestWindow &w = *rig.window;
    w.show();
    QApplication::setActiveWindow(&w);
    auto press = [](QWidget *target, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    w.edVingrupo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.edVingrupo);
    w.edVingrupo->setText(u"01"_s);
    // Return in the group field moves focus to the code field and looks up "01", which gives
    // Educação.
    press(w.edVingrupo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.edVinCodigo);
    EXPECT_EQ(w.LGRUPO->text(), u"Educação"_s);
    w.edVinCodigo->setText(u"002"_s);
    // Up moves focus back to the group field. Leaving the code field looks up 002 in group 010,
    // which gives MDE.
    press(w.edVinCodigo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.edVingrupo);
    EXPECT_EQ(w.LCODIGO->text(), u"MDE"_s);
    press(w.edVingrupo, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.edVinCodigo);
    // Both lookups matched, so no message was shown.
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());

    // Esc closes the window only when the window itself has the focus.
    press(w.edVinCodigo, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.setFocus();
    press(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}
