/*
 * Drives the education annex 9.A window and its manual-entry window against the working file that
 * holds each month's lines. The tests type values through the grid's model, close and reopen the
 * entry window, and check that a later calculation reads them. They also check that a failed save
 * or a damaged file keeps the file's bytes unchanged and shows exactly one dialog. Tag is set to
 * 3, the same value these tests pass as the month to monthRows and monthHasRows. The fixture's
 * dialogs, answers and asked lists record or feed the user-facing prompts.
 */
#include "Education9Fixture.h"
#include "annexes/education/Ensino9Digitacao.h"
#include "annexes/education/Ensino9a.h"
#include "app/manualentry/ValueGrid.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/DatasetSaveHook.h"
#include "platform/dataset/DatasetTableModel.h"
#include "annex_frame/AnnexRunner.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

using namespace tcecv;
using namespace Qt::StringLiterals;
using annexes::Ensino9Digitacao;
using annexes::Ensino9Variant;
using annexes::TFrmEnsino9a;
using tcecv::testing::Education9Test;

namespace {

// Returns an empty array when the file cannot be opened, so a snapshot comparison only holds when
// the bytes really match.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Matches column 1 (the line's name) in EditRole and returns the first matching row, or -1 when no
// row has that name.
int rowOf(dataset::DatasetTableModel &model, const QString &nome)
{
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.data(model.index(r, 1), Qt::EditRole).toString() == nome)
            return r;
    return -1;
}

} // namespace

// What is typed in the grid is in the file when the window closes, and the next window (and the
// report) reads it; a line added stays in the grid; a line outside groups 1 to 3 is refused.
TEST_F(Education9Test, TypedValuesSurviveClosingAndReopening)
{
    TFrmEnsino9a annex(context());
    annex.Tag = 3;
    // Runs the calculation first, so month 3 already holds the 30 lines the entry window expects
    // to load.
    annex.SpeedButton1Click();
    {
        Ensino9Digitacao entry(file(Ensino9Variant::a()), Ensino9Variant::a(), 3, u"2004"_s);
        EXPECT_EQ(entry.windowTitle(), u"Digitação Manual - ANEXO 09.A (DESPESA EMPENHADA)"_s);
        entry.FormShow();
        auto &model = *entry.gridModel();
        ASSERT_EQ(model.rowCount(), 30);
        EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), u"EMPMES"_s);
        const int diretores = rowOf(model, u"c)DIRETORES DE ESCOLA"_s);
        ASSERT_GE(diretores, 0);
        // Columns 2 and 3 take the typed values; column 3's header is EMPMES, and values use the
        // comma decimal format.
        EXPECT_TRUE(model.setData(model.index(diretores, 2), u"3"_s));
        EXPECT_TRUE(model.setData(model.index(diretores, 3), u"1.234,56"_s));
        // Column 0 is the group: 5 is rejected, setData returns false, and one dialog names the
        // allowed groups 1, 2 or 3.
        EXPECT_FALSE(model.setData(model.index(diretores, 0), u"5"_s));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.contains(u"grupo da linha: 1, 2 ou 3"_s)) << dialogs.texts().join(u'\n').toStdString();

        entry.DBGrid1->setCurrentIndex(model.index(rowOf(model, u"3.2 CAPACIT. DE PROFESSORES LEIGOS"_s), 1));
        // The row is inserted relative to the current index set just above, and it becomes the
        // current row; the test then reads its group from column 0.
        entry.addLine();
        ASSERT_EQ(model.rowCount(), 31);
        const int added = entry.DBGrid1->currentIndex().row();
        EXPECT_EQ(model.data(model.index(added, 0), Qt::EditRole).toInt(), 2);
        EXPECT_TRUE(model.setData(model.index(added, 1), u"c)CURSO DE FÉRIAS"_s));
        EXPECT_TRUE(model.setData(model.index(added, 3), u"99,90"_s));
        // Saves and closes; leaving the block destroys the window before the second one reads the
        // file.
        entry.BitBtn1Click();
    }
    {
        Ensino9Digitacao entry(file(Ensino9Variant::a()), Ensino9Variant::a(), 3, u"2004"_s);
        entry.FormShow();
        auto &model = *entry.gridModel();
        ASSERT_EQ(model.rowCount(), 31);
        const int diretores = rowOf(model, u"c)DIRETORES DE ESCOLA"_s);
        EXPECT_EQ(model.data(model.index(diretores, 2), Qt::DisplayRole).toString(), u"3"_s);
        EXPECT_EQ(model.data(model.index(diretores, 3), Qt::DisplayRole).toString(), u"1.234,56"_s);
        // Without a line number, first in its group.
        EXPECT_EQ(model.data(model.index(rowOf(model, u"c)CURSO DE FÉRIAS"_s), 0), Qt::EditRole).toInt(), 2);
        // After reopening, the unnumbered line is ordered ahead of the named group-2 line.
        EXPECT_LT(rowOf(model, u"c)CURSO DE FÉRIAS"_s), rowOf(model, u"3.2 CAPACIT. DE PROFESSORES LEIGOS"_s));
    }
    // The report's totals take them: E (group 2 in the month) and C.
    annex.SpeedButton1Click();
    // Totals print in dot-decimal form without grouping: the 99,90 typed on the added group-2 line
    // gives E = 99.9, and C includes the 1.234,56 typed for the directors' line.
    EXPECT_EQ(annex.ensino9().totals().e.toString(), u"99.9"_s);
    EXPECT_EQ(annex.ensino9().totals().c.toString(), u"2234.56"_s);
}

TEST_F(Education9Test, InterruptedSaveLeavesThePreviousFileWhole)
{
    TFrmEnsino9a form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    typeValue(Ensino9Variant::a(), 3, u"a)DOCENTES HABILITADOS"_s, "10,00");
    // Snapshot taken after the value 10,00 is stored, so the bytes already hold it.
    const QByteArray before = bytesOf(file(Ensino9Variant::a()).path());
    // Every save now throws, standing in for a crash mid-write; the hook is reset before the
    // assertions so later saves behave normally.
    dataset::DatasetSaveHook::set([](const QString &) { throw std::runtime_error("queda de energia"); });
    // Answers yes to the confirmation that btncalcularClick asks before calculating.
    answers << true;
    form.btncalcularClick();
    dataset::DatasetSaveHook::set({});
    EXPECT_EQ(bytesOf(file(Ensino9Variant::a()).path()), before);
    EXPECT_EQ(dialogs.shown().size(), 1); // the failure was shown
    // Field 4 of the '|'-separated second row of month 3 still reads the value typed before the
    // failed save.
    EXPECT_EQ(monthRows(Ensino9Variant::a(), 3)[1].section(u'|', 4, 4), u"10,00"_s);
}

TEST_F(Education9Test, DamagedFileIsReportedAndLeftAlone)
{
    const QString path = file(Ensino9Variant::a()).path();
    // An XML packet cut off inside its FIELDS element, so it cannot be parsed.
    const QByteArray garbage("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    TFrmEnsino9a form(context());
    form.Tag = 3;
    // Viewing reports the damage in a dialog naming the path and saying the file is kept;
    // calculating throws DatasetError instead, and neither call writes the file.
    form.BTNVISUALIZARClick();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(path)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.contains(u"mantido"_s));
    EXPECT_EQ(bytesOf(path), garbage);
    EXPECT_THROW(form.SpeedButton1Click(), dataset::DatasetError);
    EXPECT_EQ(bytesOf(path), garbage);
}

// The catalog's modal launch: the window opens with the month, makes its working file, and the
// launch returns when the user closes it, nothing calculated meanwhile.
TEST_F(Education9Test, ModalLaunchShowsTheWindowUntilItIsClosed)
{
    QPointer<annexes::Ensino9Form> seen;
    // Fires after 50 ms, while runModal's event loop is running. It finds the visible annex form,
    // checks its state and closes it, which lets runModal return.
    QTimer::singleShot(50, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<annexes::Ensino9Form *>(w); form && form->isVisible())
                seen = form;
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->isModal());
        EXPECT_EQ(seen->Tag, 3);
        EXPECT_EQ(seen->windowTitle(), u"TCECV - ENSINO ANEXO 09.A (DESPESA EMPENHADA)"_s);
        EXPECT_TRUE(seen->btncalcular->isVisible() && seen->BTNVISUALIZAR->isVisible() && seen->SpeedButton3->isVisible());
        EXPECT_FALSE(seen->SpeedButton1->isVisible());
        seen->close();
    });
    frame::AnnexRunner::runModal(frame::AnnexRun::of<TFrmEnsino9a>(), context(), 3, nullptr);
    EXPECT_TRUE(QFileInfo::exists(file(Ensino9Variant::a()).path()));
    // The file exists but month 3 has no rows, because opening the window made the file without
    // calculating anything.
    EXPECT_FALSE(file(Ensino9Variant::a()).monthHasRows(3));
    // Processes pending deleteLater calls, so the QPointer reads null only if closing the form
    // scheduled its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()); // released when closed
}

// "Digitar" on a month the file does not have calculates it first, then opens the month's lines.
TEST_F(Education9Test, DigitarCalculatesAMonthWithoutLinesThenOpensTheEntry)
{
    TFrmEnsino9a form(context());
    form.Tag = 3;
    int rows = -1;
    QString name;
    form.entryShown = [&](Ensino9Digitacao &entry) {
        rows = entry.gridModel()->rowCount();
        name = entry.objectName();
        // A zero-delay timer lets BitBtn1Click run once the entry window is shown and its event
        // loop turns. Tying the timer to entry drops the call if the window is already gone.
        QTimer::singleShot(0, &entry, [&entry] { entry.BitBtn1Click(); });
    };
    form.SpeedButton3Click();
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(name, u"frmEnsino9aDigitacao"_s);
    // No question was asked and no dialog appeared, even though the month had to be calculated
    // before the 30 lines could be shown.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}
