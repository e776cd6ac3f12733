/*
 * Drives the popup commands that change and restore an annex's report layout through the template
 * rig. The designer hook receives the report and a save callback, and a saved template changes
 * what later launches print. Restore asks before deleting, one popup picks its form and file by
 * fiscal year, and an unreadable template stops the launch with a message. Most tests replace the
 * designer with a lambda; the last one drives the program's real designer with a timer while it
 * runs modally.
 */
#include "TemplateRig.h"
#include "app/mainwindow/LayoutPopupTable.h"
#include "platform/report/designer/Designer.h"
#include "platform/report/designer/LayoutDesigner.h"
#include "platform/report/template/TemplateFile.h"
#include <QAction>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::testing;
using Answer = app::Dialogs::Answer;

namespace {

// Name of annex 12's template file, which every PopS12 check uses.
const QString kS12 = QStringLiteral("TCE_CV_S12.RTM");
// The exact confirmation text the restore command shows, including its line break and leading
// space.
const QString kRestoreQuestion =
    QStringLiteral("Todas alterações efetuadas no layout serão desfeitas!\n Deseja realmente restaurar o layout inicial ?");

// Both lookups search page 0 for the primitive made from the named component. They return -1 or an
// empty text when there is none, so a missing component fails the comparison instead of crashing.
double xOf(const report::Document &doc, const QString &source)
{
    const report::Primitive *p = doc.findBySource(0, source);
    return p ? p->x : -1;
}

QString textOf(const report::Document &doc, const QString &source)
{
    const report::Primitive *p = doc.findBySource(0, source);
    return p ? p->text : QString();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    // The parent directory is created first, since the template directory may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An ASSERT inside a void helper only ends this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

} // namespace

// "Alterar Layout do Relatório" on a new installation, the changed layout at the next launch,
// then "Restaurar Layout Inicial" and the designed layout again.
TEST(LayoutCommands, ChangeSaveLaunchAndRestore)
{
    // A new installation has no template directory yet.
    TemplateRig rig;
    EXPECT_FALSE(QFileInfo::exists(rig.rtm()));
    // With no saved file, the launch uses the layout built into the annex.
    const std::optional<report::Document> builtIn = rig.launch();
    ASSERT_TRUE(builtIn) << rig.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textOf(*builtIn, QStringLiteral("LabelTitulo")),
              QStringLiteral("DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS"));
    // Values computed by the run, such as this percentage, are used later to show that a loaded
    // layout is still filled.
    EXPECT_EQ(textOf(*builtIn, QStringLiteral("PERCETOTAL")), QStringLiteral("33,33"));
    EXPECT_EQ(textOf(*builtIn, QStringLiteral("cidade")).left(9), QStringLiteral("SÃO TOMÉ,"));
    EXPECT_TRUE(QFileInfo(rig.rtm()).isDir()) << "each launch makes the template directory";
    // Removed so that the checks inside the hook can show that the designer command makes the
    // directory again.
    QDir(rig.rtm()).removeRecursively();

    int designerOpened = 0;
    // The hook stands in for the designer. It checks what the command passes, edits a copy of the
    // layout and hands it to save, which writes the template file.
    rig.commands->openDesigner = [&](report::Report &report, app::LayoutCommands::SaveLayout save, QWidget *parent) {
        ++designerOpened;
        EXPECT_EQ(parent, rig.window.get());
        // The form was created, not run: the designed texts are there, nothing was filled.
        EXPECT_EQ(report.component(QStringLiteral("Nome"))->caption, QStringLiteral("prefeitura"));
        EXPECT_EQ(rig.formsAlive(), 1);
        EXPECT_TRUE(QFileInfo(rig.rtm()).isDir()) << "the template directory is made before the designer opens";
        report::ReportLayout edited = report.layout();
        edited.findComponent(QStringLiteral("LabelTitulo"))->caption = QStringLiteral("RECEITAS PARA A SAÚDE");
        // The 20-unit shift is checked against the built-in position after the next launch.
        edited.findComponent(QStringLiteral("ppLabelTotal"))->x += 20;
        // The place-and-date label, which the run fills by name, is deleted.
        auto &summary = edited.summary->components;
        summary.erase(std::remove_if(summary.begin(), summary.end(),
                                     [](const report::Component &c) { return c.name == QLatin1String("cidade"); }),
                      summary.end());
        save(edited);
    };
    // MenuItem31 is the Alterar item of PopS12.
    rig.window->popup(QStringLiteral("PopS12"))->findChild<QAction *>(QStringLiteral("MenuItem31"))->trigger();
    EXPECT_EQ(designerOpened, 1);
    // A successful save shows no dialog.
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << rig.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(rig.templateFile(kS12)));
    EXPECT_EQ(rig.formsAlive(), 0) << "the form is freed when the designer closes";

    const std::optional<report::Document> changed = rig.launch();
    ASSERT_TRUE(changed) << rig.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textOf(*changed, QStringLiteral("LabelTitulo")), QStringLiteral("RECEITAS PARA A SAÚDE"));
    EXPECT_NEAR(xOf(*changed, QStringLiteral("ppLabelTotal")), xOf(*builtIn, QStringLiteral("ppLabelTotal")) + 20, 1e-6);
    // The deleted label produces no primitive, and the launch still succeeds without it.
    EXPECT_FALSE(changed->findBySource(0, QStringLiteral("cidade")));
    // The code still fills and computes by name after the load.
    EXPECT_EQ(textOf(*changed, QStringLiteral("MESREF")), QStringLiteral("Março/2007"));
    EXPECT_EQ(textOf(*changed, QStringLiteral("PERCETOTAL")), QStringLiteral("33,33"));
    EXPECT_EQ(textOf(*changed, QStringLiteral("Nome")), QStringLiteral("Prefeitura de São Tomé"));

    // A second "Alterar" shows the saved layout, not the designed one.
    rig.commands->openDesigner = [&](report::Report &report, app::LayoutCommands::SaveLayout, QWidget *) {
        EXPECT_EQ(report.component(QStringLiteral("LabelTitulo"))->caption, QStringLiteral("RECEITAS PARA A SAÚDE"));
        EXPECT_FALSE(report.component(QStringLiteral("cidade")));
    };
    // Called directly rather than through the menu; this hook never calls save, so the file stays
    // as it was saved before.
    rig.commands->alterar(QStringLiteral("PopS12"));

    // The queued Yes answers the confirmation, after which two dialogs are expected: the question
    // and the notice that the layout was restored.
    rig.dialogs.enqueue(Answer::Yes);
    rig.window->popup(QStringLiteral("PopS12"))->findChild<QAction *>(QStringLiteral("MenuItem33"))->trigger();
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    EXPECT_EQ(rig.dialogs.shown()[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(rig.dialogs.shown()[0].text, kRestoreQuestion);
    EXPECT_EQ(rig.dialogs.shown()[0].icon, app::Dialogs::Icon::Question);
    EXPECT_EQ(rig.dialogs.shown()[1].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(rig.dialogs.shown()[1].text, QStringLiteral("layout inicial restaurado !"));
    EXPECT_EQ(rig.dialogs.shown()[1].icon, app::Dialogs::Icon::Information);
    EXPECT_FALSE(QFileInfo::exists(rig.templateFile(kS12)));

    const std::optional<report::Document> restored = rig.launch();
    ASSERT_TRUE(restored);
    // After restore, the launch matches the built-in one both text for text and in position.
    EXPECT_EQ(restored->pageTexts(0), builtIn->pageTexts(0));
    EXPECT_EQ(xOf(*restored, QStringLiteral("ppLabelTotal")), xOf(*builtIn, QStringLiteral("ppLabelTotal")));
}

TEST(LayoutCommands, RestoreIsSilentWithoutAFileAndNoKeepsIt)
{
    TemplateRig rig;
    // With no file present, restore shows nothing at all, not even the question.
    rig.commands->restaurar(QStringLiteral("PopS12"));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());

    // Any template file is enough to make restore ask, so an empty layout is written.
    writeFile(rig.templateFile(kS12), report::TemplateFile::toJson(report::ReportLayout{}));
    // Answering No leaves the file in place, and the question is the only dialog.
    rig.dialogs.enqueue(Answer::No);
    rig.commands->restaurar(QStringLiteral("PopS12"));
    EXPECT_EQ(rig.dialogs.texts(), QStringList{kRestoreQuestion});
    EXPECT_TRUE(QFileInfo::exists(rig.templateFile(kS12)));
}

TEST(LayoutCommands, PopE2FollowsTheFiscalYear)
{
    TemplateRig rig;
    const QString e2 = rig.templateFile(QStringLiteral("TCE_CV_E2.RTM"));
    const QString e2of2006 = rig.templateFile(QStringLiteral("TCE_CV_E2_2006.RTM"));
    writeFile(e2, "{}");
    writeFile(e2of2006, "{}");

    // The window's AnoExercicio decides which file PopE2 uses: 2006 selects the _2006 file and
    // leaves the plain one alone.
    rig.window->AnoExercicio = 2006;
    rig.dialogs.enqueue(Answer::Yes);
    rig.commands->restaurar(QStringLiteral("PopE2"));
    EXPECT_FALSE(QFileInfo::exists(e2of2006));
    EXPECT_TRUE(QFileInfo::exists(e2)) << "2006 touches only TCE_CV_E2_2006.RTM";

    // "Alterar" opens the designer on the year's form and writes nothing until it is saved.
    QString opened;
    // This hook only records the layout name and never saves.
    rig.commands->openDesigner = [&](report::Report &r, app::LayoutCommands::SaveLayout, QWidget *) {
        opened = r.layout().name;
    };
    rig.commands->alterar(QStringLiteral("PopE2"));
    EXPECT_EQ(opened, QStringLiteral("TCE_CV_E2_2006"));
    EXPECT_FALSE(QFileInfo::exists(e2of2006));

    rig.window->AnoExercicio = 2005;
    rig.dialogs.enqueue(Answer::Yes);
    // For 2005, PopE2 works on the plain TCE_CV_E2.RTM.
    rig.commands->restaurar(QStringLiteral("PopE2"));
    EXPECT_FALSE(QFileInfo::exists(e2));

    const struct {
        const char *popup;
        int year;
        const char *form, *file;
    } cases[] = {
        {"PopE2", 2006, "TFrmEnsino2_2006", "TCE_CV_E2_2006.RTM"},
        {"PopE2", 2005, "TFrmEnsino2_2005", "TCE_CV_E2.RTM"},
        {"PopE8", 2006, "TFrmEnsino8_2005", "TCE_CV_E8.RTM"}, // only PopE2 follows the year
        {"PopS13", 2007, "TFrmSaude13_2005", "TCE_CV_S13.RTM"},
        {"pop1", 2007, "TFrmAnexo05", "TCE_CV_05.RTM"},
    };
    // find maps a popup name and a year to the form class and template file that the commands use.
    for (const auto &c : cases) {
        const auto p = app::LayoutPopupTable::find(QString::fromLatin1(c.popup), c.year);
        ASSERT_TRUE(p) << c.popup;
        EXPECT_EQ(p->formClass, QString::fromLatin1(c.form)) << c.popup << " " << c.year;
        EXPECT_EQ(p->templateFile, QString::fromLatin1(c.file)) << c.popup << " " << c.year;
    }
}

TEST(LayoutCommands, PopupMenusOfTheTemplateTable)
{
    TemplateRig rig;
    // Every popup of the table hangs on its check boxes with its two commands and a separator.
    const struct {
        const char *popup, *alterar, *restaurar;
    } cases[] = {
        {"pop1", "VisualizarLayoutdeImpresso1", "RestaurarLayoutInicial1"},
        {"PopE1", "MenuItem1", "MenuItem3"},
        {"PopE2", "MenuItem4", "MenuItem6"},
        {"PopS12", "MenuItem31", "MenuItem33"},
        {"PopE3", "MenuItem34", "MenuItem36"},
        {"PopS16", "MenuItem46", "MenuItem48"},
    };
    // Each menu holds exactly three actions, Alterar, a separator and Restaurar, and their object
    // names are checked case by case.
    for (const auto &c : cases) {
        QMenu *menu = rig.window->popup(QString::fromLatin1(c.popup));
        ASSERT_TRUE(menu) << c.popup;
        const QList<QAction *> items = menu->actions();
        ASSERT_EQ(items.size(), 3) << c.popup;
        EXPECT_EQ(items[0]->text(), QStringLiteral("Alterar Layout do Relatório"));
        EXPECT_EQ(items[0]->objectName(), QString::fromLatin1(c.alterar));
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text(), QStringLiteral("Restaurar Layout Inicial"));
        EXPECT_EQ(items[2]->objectName(), QString::fromLatin1(c.restaurar));
    }
    // The table holds 17 popups in all; only six of them are checked item by item above.
    EXPECT_EQ(app::LayoutPopupTable::all().size(), 17u);
}

// A template that cannot be read stops the launch: the error is shown, naming the file, and
// no report is made; nothing stays open.
TEST(LayoutCommands, DamagedOrNewerTemplateShowsTheErrorAndNoReport)
{
    TemplateRig rig;
    // A newer-format file is made by taking an empty layout's JSON and raising its format number
    // from 1 to 7.
    QByteArray newer = report::TemplateFile::toJson(report::ReportLayout{});
    newer.replace("\"format\": 1", "\"format\": 7");
    const struct {
        const char *what;
        QByteArray contents;
        const char *expected;
    } cases[] = {
        {"damaged", "{\"type\": \"tcecv-report-template\", \"format\": 1, \"report\": {\"passes\": ", "danificado"},
        {"newer", newer, "versão mais nova"},
    };
    // Dialogs are cleared for each case, so each case must show exactly one message naming both
    // the file's native path and the reason.
    for (const auto &c : cases) {
        rig.dialogs.clear();
        writeFile(rig.templateFile(kS12), c.contents);
        EXPECT_FALSE(rig.launch()) << c.what;
        // No annex form survives the failed launch.
        EXPECT_EQ(rig.formsAlive(), 0) << c.what;
        ASSERT_EQ(rig.dialogs.shown().size(), 1) << c.what;
        const QString shown = rig.dialogs.shown()[0].text;
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(rig.templateFile(kS12)))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.expected))) << shown.toStdString();
    }
}

// The program's own designer on annex 12: a title typed in the property panel's place and
// "Salvar", then the next launch prints it.
TEST(LayoutCommands, TheRealDesignerSavesWhatTheNextLaunchPrints)
{
    TemplateRig rig;
    // The real designer replaces the hook, so the test has to act while the designer's modal loop
    // runs.
    rig.commands->openDesigner = &report::designer::layout;
    bool edited = false;
    // A 5 ms timer fires inside the designer's modal loop. It acts only once the active modal
    // widget is the layout designer, and the edited flag keeps it from acting again.
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *designer = qobject_cast<report::designer::LayoutDesigner *>(QApplication::activeModalWidget());
        if (!designer || edited)
            return;
        edited = true;
        EXPECT_EQ(designer->windowTitle(), QStringLiteral("layot"));
        ASSERT_TRUE(designer->selectByName(QStringLiteral("LabelTitulo")));
        designer->setCaption(QStringLiteral("RECEITAS PARA A SAÚDE"));
        // save must report success; closing the designer then ends the modal loop, so the trigger
        // call returns and the timer can be stopped.
        EXPECT_TRUE(designer->save());
        designer->close();
    });
    driver.start();
    rig.window->popup(QStringLiteral("PopS12"))->findChild<QAction *>(QStringLiteral("MenuItem31"))->trigger();
    driver.stop();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << rig.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(rig.templateFile(kS12)));

    const std::optional<report::Document> changed = rig.launch();
    ASSERT_TRUE(changed) << rig.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textOf(*changed, QStringLiteral("LabelTitulo")), QStringLiteral("RECEITAS PARA A SAÚDE"));
    // The computed percentage shows that the saved layout is still filled by the run.
    EXPECT_EQ(textOf(*changed, QStringLiteral("PERCETOTAL")), QStringLiteral("33,33"));
}
