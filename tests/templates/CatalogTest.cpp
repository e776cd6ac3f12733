/*
 * Checks the dispatch catalog. A single row added at run time must show up in the main window with
 * its popup, in the batch list and in the layout popup table, and layout export and restore must
 * work on its file. The second test checks that ids are unique and present for every runnable
 * annex.
 */
#include "TemplateRig.h"
#include "annexes/health/Saude12_2005.h"
#include "app/launch/BatchLayout.h"
#include "app/launch/BatchReport.h"
#include "app/mainwindow/DispatchTable.h"
#include "app/mainwindow/LayoutPopupTable.h"
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace Qt::StringLiterals;

// One row added to the catalog is a check box of the window with its popup, an id of the batch
// list and a template of the layout commands, with nothing else to register.
TEST(Catalog, ARowAddedAppearsInTheWindowTheListAndTheTemplates)
{
    app::DispatchRow row;
    row.checkBox = u"CheckBox99"_s;
    row.page = u"IN14-SAÚDE"_s;
    // idOf strips the accent from the page, so IN14-SAÚDE with 99 gives IN14-SAUDE/99.
    row.id = app::DispatchTable::idOf(row.page, u"99"_s);
    row.caption = u"Anexo 99 - Receitas de teste (Mensal)"_s;
    row.observation = app::ObservationKey{u"14"_s, u"99"_s};
    row.formClass = u"TFrmSaude12_2005"_s;
    row.run = app::runOf<annexes::TFrmSaude12_2005>();
    row.templateFile = u"TCE_CV_S99.RTM"_s;
    row.popup = u"PopS99"_s;
    app::DispatchTable::add(row);
    // The row is removed in a destructor so that a failed assertion, which returns early, still
    // leaves the catalog as the other tests expect it.
    struct Removal {
        ~Removal() { app::DispatchTable::remove(u"CheckBox99"_s); }
    } removal;
    EXPECT_EQ(row.id, u"IN14-SAUDE/99"_s);

    tcecv::testing::TemplateRig rig;
    QCheckBox *box = rig.window->checkBox(u"CheckBox99"_s);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), row.caption);
    QMenu *menu = rig.window->popup(u"PopS99"_s);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().size(), 3);

    const auto listed = app::BatchReport::list(2007);
    const auto it = std::find_if(listed.begin(), listed.end(), [](const auto &e) { return e.id == u"IN14-SAUDE/99"_s; });
    ASSERT_NE(it, listed.end());
    EXPECT_EQ(it->caption, row.caption);
    // Lookup by id ignores case and the accent, so the lower-case accented form still finds the
    // row.
    EXPECT_EQ(app::BatchReport::entry(u"in14-saúde/99"_s, 2007).row.checkBox, u"CheckBox99"_s);

    const auto popup = app::LayoutPopupTable::find(u"PopS99"_s, 2007);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->templateFile, u"TCE_CV_S99.RTM"_s);
    EXPECT_TRUE(popup->run.create);
    const QString written = app::BatchLayout::exportLayout(u"IN14-SAUDE/99"_s, 2007);
    EXPECT_EQ(QFileInfo(written).fileName(), u"TCE_CV_S99.RTM"_s);
    EXPECT_TRUE(QFileInfo::exists(rig.templateFile(u"TCE_CV_S99.RTM"_s)));
    // The restore command asks before deleting, and the queued Yes answers that question.
    rig.dialogs.enqueue(app::Dialogs::Answer::Yes);
    menu->actions()[2]->trigger(); // "Restaurar Layout Inicial" works on the row's file
    EXPECT_FALSE(QFileInfo::exists(rig.templateFile(u"TCE_CV_S99.RTM"_s)));
}

TEST(Catalog, IdsAreUniqueAndEveryRunnableAnnexHasOne)
{
    QSet<QString> ids;
    // Rows with an empty id are allowed for other actions and are skipped by the uniqueness check.
    for (const app::DispatchRow &r : app::DispatchTable::design()) {
        if (r.action == app::LaunchAction::Annex || r.action == app::LaunchAction::Annex24
            || r.action == app::LaunchAction::ModalAnnex)
            EXPECT_FALSE(r.id.isEmpty()) << r.checkBox.toStdString();
        if (r.id.isEmpty())
            continue;
        EXPECT_FALSE(ids.contains(r.id)) << r.id.toStdString();
        ids.insert(r.id);
    }
    // The ids the batch command printed before the catalog carried them.
    for (const char *id : {"LC101/01", "LC101/17", "LC101/19", "IN14-SAUDE/12", "IN14-SAUDE/13", "IN14-SAUDE/13A"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;
}
