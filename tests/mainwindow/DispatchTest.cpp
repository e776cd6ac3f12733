/*
 * Tests how the main window dispatches annex check boxes through DispatchTable, using WindowRig's
 * recording dialogs and launcher. BuiltForms swaps the run of every form class in the table for
 * the test's lifetime and restores the saved design when it is destroyed. The listed classes get a
 * create function that builds a StandIn window whose run button does nothing; every other class
 * gets a run without one. The tests then drive clicks in a fixed order: choose a month, queue the
 * dialog answers, click, and read back the dialogs shown and the launches recorded.
 */
#include "WindowRig.h"
#include "annex_frame/AnnexForm.h"
#include "app/mainwindow/DispatchTable.h"
#include "tests/support/QtPrinters.h"
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using namespace tcecv::testing;
using namespace Qt::StringLiterals;
using Answer = Dialogs::Answer;
using Kind = RecordingDialogs::Kind;

namespace {

// Only the given forms are built, as stand-ins, for the test's duration.
class BuiltForms {
public:
    // The design is copied first, so the destructor can put back every row's original run.
    explicit BuiltForms(const QStringList &classes) : m_saved(DispatchTable::design())
    {
        struct StandInAnnex : frame::Annex {
            explicit StandInAnnex(const frame::AnnexContext &context) : Annex(context, {}, {}) {}
        };
        // Created and shown as a real form, but its run does nothing.
        struct StandIn : frame::AnnexWindow<StandInAnnex> {
            using AnnexWindow::AnnexWindow;
            void SpeedButton1Click() override {}
        };
        // Each row is visited for its own form class and, when it has one, for its above-2005 form
        // class.
        for (const DispatchRow &r : m_saved)
            for (const QString &c : {r.formClass, r.above2005 ? r.above2005->form.formClass : QString()}) {
                frame::AnnexRun run;
                // A class that is not listed gets a run with no create, which is how CheckBox1 in
                // the launch test ends up reporting that its annex is not available.
                if (classes.contains(c))
                    run.create = [c](const frame::AnnexContext &context, QWidget *owner) {
                        auto *form = new StandIn(context, owner);
                        // The object name is set to the class, so a test can read back which form
                        // was created.
                        form->setObjectName(c);
                        return form;
                    };
                DispatchTable::setRun(c, run);
            }
    }
    ~BuiltForms() { DispatchTable::replaceAll(m_saved); }

private:
    std::vector<DispatchRow> m_saved;
};

} // namespace

// Each check box must appear once, on a known page, with a caption. The two booleans are compared
// for every row, so a box is Disabled if and only if it is one of the seven listed.
TEST(DispatchTable, EveryCheckBoxOnceWithItsPageAndTheDisabledOnes)
{
    QSet<QString> names;
    for (const DispatchRow &r : DispatchTable::design()) {
        EXPECT_FALSE(names.contains(r.checkBox)) << r.checkBox.toStdString();
        names.insert(r.checkBox);
        EXPECT_TRUE(DispatchTable::pages().contains(r.page)) << r.checkBox.toStdString();
        EXPECT_FALSE(r.caption.isEmpty());
    }
    const QStringList disabledBoxes = {u"CheckBox8"_s, u"CheckBox23"_s, u"CheckBox7"_s, u"CheckBox11"_s,
                                       u"CheckBox15"_s, u"CheckBox16"_s, u"CheckBox33"_s};
    for (const DispatchRow &r : DispatchTable::design())
        EXPECT_EQ(r.action == LaunchAction::Disabled, disabledBoxes.contains(r.checkBox)) << r.checkBox.toStdString();
}

// Each case gives one year's instruction captions, the pages that items 1 and 2 show, whether
// CheckBox55 is hidden, and the forms and templates the table returns for the education annexes.
TEST(MainWindow, YearRulesOf2004_2005_2006)
{
    struct Case {
        int year;
        QString saude, educacao;         // instruction captions
        QString saudePage, educacaoPage; // pages shown by items 1 and 2
        bool checkBox55Hidden;
        QString ensino2Form, ensino2Ins, ensino2Template, ensino8Form, ensino9Template;
    } cases[] = {
        {2004, u"Inst. Normativa 014/2005 - Saúde"_s, u"Inst. Normativa 014/2005 - Educação"_s, u"EMENDA29"_s,
         u"ENSINO"_s, false, u"TFrmEnsino2_2005"_s, u"14"_s, u"TCE_CV_E2.RTM"_s, u"TFrmEnsino8_2005"_s,
         u"TCE_CV_E9.RTM"_s},
        {2005, u"Inst. Normativa 014/2005 - Saúde"_s, u"Inst. Normativa 014/2005 - Educação"_s, u"IN14-SAÚDE"_s,
         u"IN14-ENSINO"_s, false, u"TFrmEnsino2_2005"_s, u"14"_s, u"TCE_CV_E2.RTM"_s, u"TFrmEnsino8_2005"_s,
         u"TCE_CV_E9.RTM"_s},
        {2006, u"Inst. Normativa 017/2005 - Saúde"_s, u"Inst. Normativa 017/2005 - Educação"_s, u"IN14-SAÚDE"_s,
         u"IN14-ENSINO"_s, true, u"TFrmEnsino2_2006"_s, u"17"_s, u"TCE_CV_E2_2006.RTM"_s, u"TFrmEnsino8_2006"_s,
         u"TCE_CV_E9_2006.RTM"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        WindowRig rig(c.year);
        TestWindow &w = *rig.window;
        // The combo box always holds three instructions, starts on item 0 and shows the LC101
        // page.
        ASSERT_EQ(w.ComboBox2->count(), 3);
        EXPECT_EQ(w.ComboBox2->itemText(0), u"Inst. Normativa 013/2004"_s);
        EXPECT_EQ(w.ComboBox2->itemText(1), c.saude);
        EXPECT_EQ(w.ComboBox2->itemText(2), c.educacao);
        EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
        EXPECT_EQ(w.currentPage(), u"LC101"_s);
        EXPECT_EQ(w.checkBox(u"CheckBox55"_s)->isHidden(), c.checkBox55Hidden);

        const QString pages[3] = {u"LC101"_s, c.saudePage, c.educacaoPage};
        // Going 1, 2 and then 0 also checks the return to the first page after a change.
        for (int item : {1, 2, 0}) {
            w.ComboBox2->setCurrentIndex(item);
            // The test calls the change handler itself after setting the index.
            w.ComboBox2Change();
            EXPECT_EQ(w.currentPage(), pages[item]);
        }

        // The table is looked up by check box and year; 2006 switches the form, the instruction
        // key and the template.
        const auto ensino2 = DispatchTable::find(u"CheckBox46"_s, c.year);
        EXPECT_EQ(ensino2->formClass, c.ensino2Form);
        EXPECT_EQ(ensino2->observation->ins, c.ensino2Ins);
        EXPECT_EQ(ensino2->observation->anexo, u"2"_s);
        EXPECT_EQ(ensino2->templateFile, c.ensino2Template);
        const auto ensino8 = DispatchTable::find(u"CheckBox52"_s, c.year);
        EXPECT_EQ(ensino8->formClass, c.ensino8Form);
        // Annex 08 keeps instruction 14 in all three years, even though its form changes in 2006.
        EXPECT_EQ(ensino8->observation->ins, u"14"_s);
        const auto ensino9 = DispatchTable::find(u"CheckBox53"_s, c.year);
        EXPECT_EQ(ensino9->templateFile, c.ensino9Template);

        // Annex 02 of education runs the year's form under the year's key.
        BuiltForms built({c.ensino2Form});
        rig.chooseMonth(5);
        w.CheckBoxClick(u"CheckBox46"_s);
        ASSERT_EQ(rig.launcher.launches.size(), 1u);
        EXPECT_EQ(rig.launcher.launches[0].row.formClass, c.ensino2Form);
        EXPECT_EQ(rig.launcher.launches[0].row.observation->ins, c.ensino2Ins);
        EXPECT_EQ(rig.launcher.launches[0].month, 5);
    }
}

TEST(MainWindow, CaptionsOnThePagesAreTheTableOnes)
{
    WindowRig rig;
    for (const DispatchRow &r : DispatchTable::design()) {
        QCheckBox *box = rig.window->checkBox(r.checkBox);
        ASSERT_NE(box, nullptr) << r.checkBox.toStdString();
        EXPECT_EQ(box->text(), r.caption);
        EXPECT_EQ(box->parentWidget()->parentWidget()->parentWidget()->objectName(), r.page) << r.checkBox.toStdString();
    }
    // The layout popups are in place for the templates (shared ones once).
    for (const char *popup : {"pop1", "PopE1", "PopE2", "PopE3", "PopE10", "PopS12", "PopS13", "PopS16"}) {
        auto *menu = rig.window->findChild<QMenu *>(QString::fromLatin1(popup));
        ASSERT_NE(menu, nullptr) << popup;
        ASSERT_EQ(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions()[0]->text(), u"Alterar Layout do Relatório"_s);
        EXPECT_TRUE(menu->actions()[1]->isSeparator());
        EXPECT_EQ(menu->actions()[2]->text(), u"Restaurar Layout Inicial"_s);
    }
    EXPECT_EQ(rig.window->findChildren<QMenu *>(u"PopS13"_s).size(), 1);
    EXPECT_EQ(rig.window->checkBox(u"CheckBox36"_s)->text(),
              u"Anexo 03 - Especificação dos Restos a Pagar Pagos ( EI , EF  e Conta=FA) "_s);
}

TEST(MainWindow, LaunchChecksTheMonthAsksTheYearQuestionAndTheObservationThenHandsOver)
{
    WindowRig rig;
    TestWindow &w = *rig.window;
    BuiltForms built({u"TFrmAnexo19"_s, u"TFrmAnexo13"_s, u"TFrmAnexo10A"_s, u"TFrmSaude16_2005"_s,
                      u"TFrmEnsino9a"_s});
    QList<QPair<QString, QString>> observations;
    bool observe = true;
    // The prompt records the instruction and annex it is given and returns observe, which decides
    // whether the launch goes on.
    w.setObservationPrompt([&](const QString &ins, const QString &anexo) {
        observations.append({ins, anexo});
        return observe;
    });

    // No month: the message, and nothing runs; a form that is not built says so and runs nothing.
    w.CheckBoxClick(u"CheckBox19"_s);
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, u"Escolha o Mês Referente !"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].caption, u"Atenção"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].icon, Dialogs::Icon::Information);
    w.CheckBoxClick(u"CheckBox1"_s);
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    EXPECT_EQ(rig.dialogs.shown()[1].text, u"Este anexo ainda não está disponível nesta versão."_s);
    EXPECT_EQ(rig.dialogs.shown()[1].caption, u"Atenção"_s);
    EXPECT_TRUE(rig.launcher.launches.empty());
    // Clearing the dialogs makes the later indexes start from zero.
    rig.dialogs.clear();

    rig.chooseMonth(3);
    w.CheckBoxClick(u"CheckBox19"_s);
    ASSERT_EQ(rig.launcher.launches.size(), 1u);
    EXPECT_EQ(rig.launcher.launches[0].row.checkBox, u"CheckBox19"_s);
    EXPECT_EQ(rig.launcher.launches[0].row.formClass, u"TFrmAnexo19"_s);
    EXPECT_EQ(rig.launcher.launches[0].month, 3);
    ASSERT_EQ(observations.size(), 1);
    // CheckBox19 prompts with instruction 13 and annex 19 before handing over to the launcher.
    EXPECT_EQ(observations[0], qMakePair(u"13"_s, u"19"_s));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());

    // Cancelling the observation stops the launch.
    observe = false;
    // With the prompt returning false, nothing more is launched and the count stays at 1.
    w.CheckBoxClick(u"CheckBox19"_s);
    EXPECT_EQ(rig.launcher.launches.size(), 1u);
    observe = true;

    // Annual questions: kind, default and month.
    struct Case {
        QString box;
        int month;
        bool asks;
        QString caption;
        int defaultIndex;
        Dialogs::Icon icon;
        Answer answer;
        bool runs;
    } cases[] = {
        {u"CheckBox13"_s, 6, true, u"ATENÇÃO"_s, 0, Dialogs::Icon::Question, Answer::No, false},
        {u"CheckBox13"_s, 6, true, u"ATENÇÃO"_s, 0, Dialogs::Icon::Question, Answer::Yes, true},
        {u"CheckBox10"_s, 6, true, u"ATENÇÃO"_s, 1, Dialogs::Icon::Question, Answer::No, false},
        {u"CheckBox61"_s, 11, true, u"Atenção"_s, 1, Dialogs::Icon::None, Answer::Yes, true},
        {u"CheckBox61"_s, 12, false, {}, 0, Dialogs::Icon::None, Answer::No, true},
        {u"CheckBox13"_s, 12, false, {}, 0, Dialogs::Icon::None, Answer::No, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.box + u" month "_s + QString::number(c.month)).toStdString());
        rig.dialogs.clear();
        rig.launcher.launches.clear();
        rig.chooseMonth(c.month);
        // The answer is queued before the click, because the question is asked during it.
        if (c.asks)
            rig.dialogs.enqueue(c.answer);
        w.CheckBoxClick(c.box);
        if (c.asks) {
            ASSERT_EQ(rig.dialogs.shown().size(), 1);
            const auto &q = rig.dialogs.shown()[0];
            EXPECT_EQ(q.kind, Kind::Question);
            EXPECT_EQ(q.caption, c.caption);
            EXPECT_EQ(q.defaultIndex, c.defaultIndex);
            EXPECT_EQ(q.icon, c.icon);
            EXPECT_EQ(q.text, c.box == u"CheckBox61"_s ? u"Esse relatório é anual. Deseja calcular mesmo assim?"_s
                                                        : u"Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?"_s);
        } else {
            EXPECT_TRUE(rig.dialogs.shown().isEmpty());
        }
        ASSERT_EQ(rig.launcher.launches.size(), c.runs ? 1u : 0u);
        if (c.runs)
            EXPECT_EQ(rig.launcher.launches[0].month, c.month);
    }

    // The modal education annex asks for no observation.
    observations.clear();
    rig.launcher.launches.clear();
    // The month is still 12 from the last case; the modal annex launches without calling the
    // observation prompt.
    w.CheckBoxClick(u"CheckBox42"_s);
    EXPECT_TRUE(observations.isEmpty());
    ASSERT_EQ(rig.launcher.launches.size(), 1u);
    EXPECT_EQ(rig.launcher.launches[0].row.action, LaunchAction::ModalAnnex);
}

TEST(MainWindow, NoticesAndSpecialLaunches)
{
    WindowRig rig(2005);
    TestWindow &w = *rig.window;

    // Neither notice needs a month: both only show a message, the first with the information icon
    // and the second with none.
    w.CheckBoxClick(u"CheckBox3"_s);
    w.CheckBoxClick(u"CheckBox29"_s);
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    EXPECT_EQ(rig.dialogs.shown()[0].text,
              u"Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - CONCILIAÇÃO BANCÁRIA >. "_s);
    EXPECT_EQ(rig.dialogs.shown()[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(rig.dialogs.shown()[1].icon, Dialogs::Icon::None);
    EXPECT_TRUE(rig.dialogs.shown()[1].text.endsWith(u"Anexo nº XVII "_s));
    rig.dialogs.clear();

    // Education annexes 08 and 09 typed in: month first, then which annex.
    QStringList opened;
    w.manualEntry.education0809 = [&](const QString &anexo, const QString &ano, const QString &mes) {
        opened << anexo + u'/' + ano + u'/' + mes;
    };
    // CheckBox55 asks for the month before it asks which annex to open.
    w.CheckBoxClick(u"CheckBox55"_s);
    EXPECT_EQ(rig.dialogs.texts(), QStringList{u"Escolha o Mês Referente !"_s});
    rig.chooseMonth(4);
    rig.dialogs.clear();
    // Choices 1 and 2 on CheckBox55 open annexes 8 and 9. Choices 0 and -1 go to CheckBox44, and
    // both open nothing. Every click still asks the same question, which makes four dialogs.
    for (int choice : {1, 2, 0, -1}) {
        rig.dialogs.enqueueChoice(choice);
        w.CheckBoxClick(choice < 1 ? u"CheckBox44"_s : u"CheckBox55"_s);
    }
    EXPECT_EQ(opened, (QStringList{u"8/2005/4"_s, u"9/2005/4"_s}));
    ASSERT_EQ(rig.dialogs.shown().size(), 4);
    EXPECT_EQ(rig.dialogs.shown()[0].caption, u"Escolha o Anexo!"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].text, u"Qual o Anexo ?"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].buttons, (QStringList{u"&Cancelar"_s, u"Anexo 0&8"_s, u"Anexo 0&9"_s}));
    rig.dialogs.clear();

    // Annex 24: the year question, then the manual entry (edit or not), then the run.
    BuiltForms built({u"TFrmAnexo24"_s});
    QStringList entries;
    w.manualEntry.annex24 = [&](bool edit, const ManualEntryHooks::Annex24Texts &t) {
        entries << QString::number(edit) + u'|' + t.vinGrupo + u'|' + t.vinCodigo + u'|' + t.anexo + u'|' + t.ano
                       + u'|' + t.mes;
    };
    // The vínculo texts reach the hook exactly as typed; " 2" keeps its leading space.
    w.edVingrupo->setText(u"01"_s);
    w.edVinCodigo->setText(u" 2"_s);
    // Two answers per click: the first is for the annual question (month 4 is not December) and
    // the second for the edit question. The second click answers No to editing, so the hook gets 0
    // and the annex still runs.
    rig.dialogs.enqueue(Answer::Yes); // annual
    rig.dialogs.enqueue(Answer::Yes); // edit
    w.CheckBoxClick(u"CheckBox14"_s);
    rig.dialogs.enqueue(Answer::Yes);
    rig.dialogs.enqueue(Answer::No);
    w.CheckBoxClick(u"CheckBox14"_s);
    EXPECT_EQ(entries, (QStringList{u"1|01| 2|24|2005|4"_s, u"0|01| 2|24|2005|4"_s}));
    // The dialogs are not cleared between the two clicks, so index 1 is the first click's edit
    // question, which defaults to No.
    EXPECT_EQ(rig.dialogs.shown()[1].text, u"Deseja editar as informações?"_s);
    EXPECT_EQ(rig.dialogs.shown()[1].defaultIndex, 1);
    EXPECT_EQ(rig.launcher.launches.size(), 2u);
}

TEST(MainWindow, ABuiltAnnexRunsEndToEndThroughTheTable)
{
    WindowRig rig;
    BuiltForms built({u"TFrmAnexo17"_s});
    // A launcher that does what the runner does with the form: create it, set the month, show it.
    struct CreatingLauncher : AnnexLauncher {
        QWidget *owner = nullptr;
        QString created;
        int tag = 0;
        void launch(const DispatchRow &row, int month) override
        {
            std::unique_ptr<QWidget> form(row.run.create({}, owner));
            form->setProperty("Tag", month);
            created = form->objectName();
            tag = form->property("Tag").toInt();
        }
    } launcher;
    launcher.owner = rig.window.get();
    rig.window->setAnnexLauncher(&launcher);
    rig.chooseMonth(7);
    // The real click goes through the check box's signal, not through a direct handler call.
    rig.window->checkBox(u"CheckBox17"_s)->click(); // through the real click, as the user does
    EXPECT_EQ(launcher.created, u"TFrmAnexo17"_s);
    EXPECT_EQ(launcher.tag, 7);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

TEST(MainWindow, ExitAsksFirst)
{
    WindowRig rig;
    rig.window->show();
    // A No answer keeps the window shown; the Yes answer that follows hides it, and both asks
    // default to the second button.
    rig.dialogs.enqueue(Answer::No);
    rig.window->SpeedButton1Click();
    EXPECT_TRUE(rig.window->isVisible());
    rig.dialogs.enqueue(Answer::Yes);
    rig.window->SpeedButton1Click();
    EXPECT_FALSE(rig.window->isVisible());
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    EXPECT_EQ(rig.dialogs.shown()[0].caption, u"Sair?"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].text, u"Sair do TCE-CV?"_s);
    EXPECT_EQ(rig.dialogs.shown()[0].defaultIndex, 1);
}

// Education annexes 10 and 10A keep one observation per month; the annual annexes 06 and 11 ask
// before a month other than December.
TEST(MainWindow, EducationAnnex10AKeepsAnnex10sObservation)
{
    WindowRig rig;
    TestWindow &w = *rig.window;
    BuiltForms built({u"TFrmEnsino10_2005"_s, u"TFrmEnsino10A_2005"_s, u"TFrmEnsino11_2005"_s});
    QList<QPair<QString, QString>> observations;
    w.setObservationPrompt([&](const QString &ins, const QString &anexo) {
        observations.append({ins, anexo});
        return true;
    });
    rig.chooseMonth(3);
    // Annex 10A prompts with the same instruction and annex as annex 10, so both clicks record
    // "14"/"10".
    w.CheckBoxClick(u"CheckBox54"_s);
    w.CheckBoxClick(u"CheckBox27"_s);
    ASSERT_EQ(rig.launcher.launches.size(), 2u);
    EXPECT_EQ(rig.launcher.launches[1].row.formClass, u"TFrmEnsino10A_2005"_s);
    EXPECT_EQ(observations, (QList<QPair<QString, QString>>{{u"14"_s, u"10"_s}, {u"14"_s, u"10"_s}}));

    // CheckBox56 is annual: in March it asks, and a No answer leaves the launch count at 2.
    rig.dialogs.enqueue(Answer::No);
    w.CheckBoxClick(u"CheckBox56"_s);
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, u"Esse relatório é anual. Deseja calcular mesmo assim?"_s);
    EXPECT_EQ(rig.launcher.launches.size(), 2u);
}
