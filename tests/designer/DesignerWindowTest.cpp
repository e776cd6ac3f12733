/*
 * Drives the LayoutDesigner window as a whole. The tests cover opening through layout() as a
 * maximised modal dialog with its named actions. They check saving through the caller's save
 * function while the report's own layout stays untouched. They check that a failed save is
 * reported and the window stays open, and that answering no on close drops the changes. Other
 * tests check the preview, which prints field names in place of data, and a screenshot written to
 * the temp directory.
 */
#include "DesignerFixtures.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/designer/Designer.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/LayoutCopy.h"
#include "platform/report/designer/LayoutDesigner.h"
#include "platform/report/designer/PropertyPanel.h"
#include <QPlainTextEdit>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace tcecv::report;
using namespace tcecv::report::designer;
using namespace tcecv::report::designer::test;

namespace {

// The modal watcher is armed before layout() is called, because layout() blocks in the dialog's
// modal loop and the callback runs from the timer inside it.
TEST(DesignerWindow, OpensModalMaximisedAsLayotAndSavesTheEditedLayout)
{
    AnnexLikeReport annex;
    const ReportLayout original = deepCopy(annex.report.layout());
    std::optional<ReportLayout> saved;
    int saves = 0;
    whenModalOpens<LayoutDesigner>([&](LayoutDesigner& d) {
        EXPECT_EQ(d.windowTitle(), u"layot");
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        for (const char* name : {"salvar", "desfazer", "refazer", "excluir", "visualizar", "configurarPagina", "fechar"})
            EXPECT_NE(d.action(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(d.action(QStringLiteral("salvar"))->text(), u"Salvar");
        EXPECT_EQ(d.action(QStringLiteral("visualizar"))->text(), u"Visualizar");
        EXPECT_EQ(d.action(QStringLiteral("configurarPagina"))->text(), u"Configurar Página");
        d.selectByName(QStringLiteral("MesRef"));
        // MesRef starts at y 26; moving down by 1.5 gives the 27.5 checked after the save.
        d.moveSelection(0, 1.5);
        // A caption typed without leaving the field goes with "Salvar".
        d.properties().textEdit()->setPlainText(QStringLiteral("MÊS"));
        // Saving commits the typed caption and leaves the undo stack clean.
        d.action(QStringLiteral("salvar"))->trigger();
        EXPECT_TRUE(d.undoStack().isClean());
        d.action(QStringLiteral("fechar"))->trigger();
    });
    layout(annex.report, [&](const ReportLayout& l) {
        saved = deepCopy(l);
        ++saves;
    });
    // The save function ran exactly once.
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->findComponent(QStringLiteral("MesRef"))->y, 27.5, 1e-9);
    EXPECT_EQ(saved->findComponent(QStringLiteral("MesRef"))->caption, u"MÊS");
    // The report keeps its layout; only the save function received the change.
    EXPECT_TRUE(sameLayout(annex.report.layout(), original));
}

TEST(DesignerWindow, AFailedSaveIsShownAndTheDesignerStaysOpen)
{
    AnnexLikeReport annex;
    bool failing = true;
    int saves = 0;
    // The save function throws while failing is true and counts every call.
    LayoutDesigner d(annex.report, [&](const ReportLayout&) {
        ++saves;
        if (failing) throw std::runtime_error("Acesso negado ao diretório RTM");
    });
    QStringList messages;
    // The message and question functions stand in for dialog boxes, so the test reads the texts
    // and chooses the answers.
    d.setMessageFunction([&](const QString& m) { messages << m; });
    QStringList questions;
    auto answer = QMessageBox::Yes;
    d.setQuestionFunction([&](const QString& q) {
        questions << q;
        return answer;
    });
    d.show();
    d.selectByName(QStringLiteral("ppLabel1"));
    d.setCaption(QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO"));

    // save() returns false. The message joins a fixed sentence with the exception's text.
    EXPECT_FALSE(d.save());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), u"Não foi possível salvar o layout.\nAcesso negado ao diretório RTM");
    EXPECT_TRUE(d.isVisible());
    // After a failed save the edit still counts as unsaved.
    EXPECT_FALSE(d.undoStack().isClean());

    // Closing with unsaved changes asks; "Sim" with a failing save keeps the window and the edit.
    d.action(QStringLiteral("fechar"))->trigger();
    EXPECT_EQ(questions, QStringList{QStringLiteral("O layout foi alterado.\nDeseja salvar as alterações?")});
    EXPECT_TRUE(d.isVisible());
    // The save attempted after "Sim" failed too, which added a second message.
    EXPECT_EQ(messages.size(), 2);
    answer = QMessageBox::Cancel;
    // Cancel keeps the window open and calls no save.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    failing = false;
    answer = QMessageBox::Yes;
    d.reject();
    EXPECT_FALSE(d.isVisible());
    // Three calls in all: the direct save, the save after "fechar", and the final reject. The
    // rejects with Cancel saved nothing.
    EXPECT_EQ(saves, 3);
}

TEST(DesignerWindow, CloseWithoutSavingDropsTheChanges)
{
    AnnexLikeReport annex;
    int saves = 0;
    LayoutDesigner d(annex.report, [&](const ReportLayout&) { ++saves; });
    // Answering No on close discards the deletion without calling save.
    d.setQuestionFunction([](const QString&) { return QMessageBox::No; });
    d.show();
    d.selectByName(QStringLiteral("ppLabel1"));
    d.deleteSelection();
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(saves, 0);
}

TEST(DesignerWindow, PreviewShowsFieldNamesInPlaceOfData)
{
    AnnexLikeReport annex;
    // An empty save function; this test never saves.
    LayoutDesigner d(annex.report, {});
    d.selectByName(QStringLiteral("ppLabel4"));
    d.setCaption(QStringLiteral("TÍTULO ALTERADO"));
    d.setComponentVisible(true);
    // The preview document is built from the edited layout with no data rows.
    const Document doc = d.previewDocument();
    ASSERT_GE(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    for (const char* t : {"TÍTULO ALTERADO", "TRIBUNAL DE CONTAS", "ORDEM", "TEXTO", "MES", "ANO", "PERCE", "GRUPO",
                          "OBS", "NOTA", "TOTAL GERAL"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Data texts, sums and the sub-report print the field names.
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("ppDBText3"))->text, u"MES");
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("ppDBCalc2"))->text, u"ANO");
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("ppDBText20"))->text, u"NOTA");

    // "Visualizar" opens the engine's preview on that document.
    int pages = 0;
    whenModalOpens<PreviewDialog>([&](PreviewDialog& p) {
        // A non-empty page label is taken as the preview showing a page.
        pages = p.pageLabelText().isEmpty() ? 0 : 1;
        // Accepting closes the preview so the trigger call returns.
        p.accept();
    });
    d.show();
    d.action(QStringLiteral("visualizar"))->trigger();
    EXPECT_EQ(pages, 1);
}

TEST(DesignerWindow, Screenshot)
{
    AnnexLikeReport annex;
    LayoutDesigner d(annex.report, {});
    // A normal window state and a fixed size give the screenshot a predictable size.
    d.setWindowState(Qt::WindowNoState);
    d.resize(1600, 1000);
    d.show();
    d.selectByName(QStringLiteral("ppDBText3"));
    // Lets layout and painting settle before grab().
    QApplication::processEvents();
    const QString path = QDir::temp().filePath(QStringLiteral("tcecv-designer.png"));
    EXPECT_TRUE(d.grab().save(path));
}

} // namespace
