/*
 * Drives PreviewDialog over SampleReport documents: navigation by calls and keys, zoom modes,
 * Portuguese labels, window title and size, archive round trips, and the no-printer error. print()
 * and showArchive() block until the modal preview closes. For those, whenPreviewOpens first arms a
 * timer that acts on the dialog once it is the active modal widget, then accepts it. Tests of the
 * static error handler reset it to empty afterwards.
 */
#include "DocumentPrinter.h"
#include "PageView.h"
#include "PreviewDialog.h"
#include "ReportArchive.h"
#include "ReportError.h"
#include "SampleReport.h"
#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScreen>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tcecv::report;
using namespace tcecv::report::test;

namespace {

/// Runs `act` on the modal preview as soon as it is open, then closes it.
void whenPreviewOpens(std::function<void(PreviewDialog&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    // The timer polls every 20 ms because the modal dialog runs its own event loop, and the caller
    // is blocked until the dialog closes.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dlg = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dlg);
            dlg->accept();
        }
    });
    timer->start();
}

QString buttonText(QWidget& w, const char* name)
{
    auto* b = w.findChild<QToolButton*>(QString::fromLatin1(name));
    // A missing button gives an empty text, so the comparison fails with a readable message.
    return b ? b->text() : QString();
}

TEST(Preview, NavigatesZoomsAndSpeaksPortuguese)
{
    SampleReport sample(120);
    const Document doc = sample.report.run();
    const int n = doc.pageCount();
    ASSERT_GE(n, 3);
    const QString last = QStringLiteral("Página %1 de %2").arg(n).arg(n);
    PreviewDialog dlg(doc);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isModal());
    EXPECT_TRUE(dlg.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(buttonText(dlg, "imprimir"), u"Imprimir");
    EXPECT_EQ(buttonText(dlg, "salvar"), u"Salvar em arquivo");
    EXPECT_EQ(buttonText(dlg, "fechar"), u"Fechar");
    EXPECT_EQ(dlg.pageLabelText(), QStringLiteral("Página 1 de %1").arg(n));
    EXPECT_EQ(dlg.zoomMode(), PreviewDialog::PageWidth);
    auto* view = dlg.findChild<PageView*>();
    ASSERT_NE(view, nullptr);
    dlg.nextPage();
    EXPECT_EQ(dlg.pageLabelText(), QStringLiteral("Página 2 de %1").arg(n));
    // lastPage then nextPage stays on the last page, and firstPage then previousPage stays on page
    // 0.
    dlg.lastPage();
    dlg.nextPage();
    EXPECT_EQ(dlg.pageLabelText(), last);
    dlg.firstPage();
    dlg.previousPage();
    EXPECT_EQ(dlg.currentPage(), 0);
    dlg.setZoomMode(PreviewDialog::Percent, 150);
    EXPECT_DOUBLE_EQ(dlg.zoom(), 1.5);
    // At 150% the view's width is the page width in mm times the base pixels per mm times 1.5,
    // rounded up.
    EXPECT_EQ(view->width(), int(std::ceil(doc.pageWidth * view->basePixelsPerMm() * 1.5)));
    dlg.accept();
}

TEST(Preview, DefaultZoomSettingOpensAtRealSize)
{
    SampleReport sample(3);
    sample.report.layout().previewZoom = PreviewZoom::Default;
    const Document doc = sample.report.run();
    PreviewDialog dlg(doc);
    EXPECT_EQ(dlg.zoomMode(), PreviewDialog::Percent);
    EXPECT_DOUBLE_EQ(dlg.zoom(), 1.0);
}

TEST(Preview, PrintIsModalAndReturnsWhenThePreviewCloses)
{
    SampleReport sample(10);
    QString seen;
    whenPreviewOpens([&](PreviewDialog& dlg) { seen = dlg.pageLabelText(); });
    // print() returns only after the timer has read the label and closed the preview. Ten rows fit
    // on one page.
    sample.report.print();
    EXPECT_EQ(seen, u"Página 1 de 1");
}

TEST(Preview, SavesAndReopensAnArchive)
{
    QTemporaryDir dir;
    SampleReport sample(60);
    const Document doc = sample.report.run();
    PreviewDialog dlg(doc);
    const QString file = dir.filePath(QStringLiteral("r.rel"));
    EXPECT_EQ(dlg.saveTo(file, FileFormat::Archive), QStringList{file});
    const Document back = ReportArchive::load(file);
    PreviewDialog again(back);
    EXPECT_EQ(again.pageLabelText(), u"Página 1 de 2");
    QString seen;
    whenPreviewOpens([&](PreviewDialog& d) {
        d.lastPage();
        seen = d.pageLabelText();
    });
    PreviewDialog::showArchive(file);
    EXPECT_EQ(seen, u"Página 2 de 2");
}

TEST(Printing, WithoutAPrinterRaisesTheNoDefaultPrinterError)
{
    // Without a default printer the print call must throw; on a machine with a default printer the
    // test is skipped.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    SampleReport sample(3);
    const Document doc = sample.report.run();
    try {
        DocumentPrinter::printWithDialog(doc, nullptr);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("There is no default printer currently selected")));
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("There is no default printer currently selected")));
    }
    // From the preview the error reaches the application's handler.
    QString handled;
    PreviewDialog::setErrorHandler([&](const std::exception& e) { handled = QString::fromStdString(e.what()); });
    PreviewDialog dlg(doc);
    dlg.print();
    PreviewDialog::setErrorHandler({});
    EXPECT_TRUE(handled.contains(QStringLiteral("There is no default printer currently selected")));
}

// The keys of a paged viewer, from wherever the focus is; Ctrl+P prints like the button.
TEST(Preview, KeysPageAndPrint)
{
    SampleReport sample(120);
    const Document doc = sample.report.run();
    const int n = doc.pageCount();
    ASSERT_GE(n, 3);
    PreviewDialog dlg(doc);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1},
                 {Qt::Key_End, n - 1},   {Qt::Key_PageDown, n - 1}, {Qt::Key_Home, 0}, {Qt::Key_PageUp, 0}};
    for (QWidget* focus : {static_cast<QWidget*>(&dlg), dlg.findChild<QScrollArea*>()->viewport()}) {
        focus->setFocus();
        for (const auto& s : steps) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dlg, s.key);
            EXPECT_EQ(dlg.currentPage(), s.page) << "key " << s.key;
        }
    }
    EXPECT_EQ(dlg.pageLabelText(), QStringLiteral("Página 1 de %1").arg(n));

    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    QString handled;
    PreviewDialog::setErrorHandler([&](const std::exception& e) { handled = QString::fromStdString(e.what()); });
    // Ctrl+P takes the print path, so its error reaches the handler as the no-printer message.
    QTest::keyClick(&dlg, Qt::Key_P, Qt::ControlModifier);
    PreviewDialog::setErrorHandler({});
    EXPECT_EQ(handled, DocumentPrinter::noPrinterMessage());
}

// The document's title names the window; where maximising is not honoured (no window manager)
// the window still covers most of the screen.
TEST(Preview, TitledAndLargeWhenNotMaximised)
{
    SampleReport sample(3);
    sample.report.setTitle(QStringLiteral("Anexo 19 - Março/2007"));
    const Document doc = sample.report.run();
    EXPECT_EQ(doc.title, u"Anexo 19 - Março/2007");
    PreviewDialog dlg(doc);
    EXPECT_EQ(dlg.windowTitle(), u"Anexo 19 - Março/2007");
    // Clearing the maximised state shows the fallback size: 90% of the available screen each way,
    // within 2 pixels.
    dlg.setWindowState(Qt::WindowNoState);
    dlg.show();
    QApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(dlg.width(), area.width() * 0.9, 2);
    EXPECT_NEAR(dlg.height(), area.height() * 0.9, 2);
    EXPECT_TRUE(area.contains(dlg.geometry()));
    // At page width the page fills the viewport's width, less its margin.
    const int viewport = dlg.findChild<QScrollArea*>()->viewport()->width();
    EXPECT_NEAR(dlg.findChild<PageView*>()->width(), viewport - 24, 2);
    EXPECT_TRUE(dlg.grab().save(QDir::temp().filePath(QStringLiteral("tcecv-preview.png"))));
}

} // namespace
