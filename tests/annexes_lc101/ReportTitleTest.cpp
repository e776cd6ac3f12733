/*
 * Checks that Anexo 19 for March names itself "Anexo 19 - Março/2008" in two places: the preview
 * window's title and the exported PDF's Title property. The preview runs modally, so a timer polls
 * for the dialog, records its title and accepts it so that the form can return. The PDF half needs
 * pdfinfo and is skipped without it.
 */
#include "PaymentsDatabase.h"
#include "annexes/lc101/Anexo19.h"
#include "platform/report/PreviewDialog.h"
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tcecv;
using tcecv::testing::PaymentsDatabase;

namespace {

// The annex and the month, where the user reads the report's name: the preview's window and
// the exported file's document properties.
TEST(ReportTitle, PreviewWindowAndPdfNameTheAnnexAndTheMonth)
{
    frame::AnnexContext context = PaymentsDatabase::shared().context();
    context.output = frame::AnnexContext::Output::Preview;
    QString windowTitle;
    QTimer timer;
    timer.setInterval(20);
    // SpeedButton1Click blocks inside the modal preview. Only this timer, run by the dialog's
    // event loop, can read the title and close the dialog. Stopping the timer first keeps it from
    // firing again on a later modal widget.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *preview = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget())) {
            timer.stop();
            windowTitle = preview->windowTitle();
            preview->accept();
        }
    });
    timer.start();
    {
        annexes::TFrmAnexo19 form(context);
        form.Tag = 3;
        form.SpeedButton1Click();
    }
    EXPECT_EQ(windowTitle, QStringLiteral("Anexo 19 - Março/2008"));

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // The same context is reused, now writing to a file. The form sits in its own scope, so it is
    // destroyed before pdfinfo reads the file.
    QTemporaryDir dir;
    context.output = frame::AnnexContext::Output::File;
    context.exportPath = dir.filePath(QStringLiteral("anexo19.pdf"));
    {
        annexes::TFrmAnexo19 form(context);
        form.Tag = 3;
        form.SpeedButton1Click();
    }
    QProcess info;
    info.start(pdfinfo, {context.exportPath});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^Title: +Anexo 19 - Março/2008$"),
                                                QRegularExpression::MultilineOption)))
        << out.toStdString();
}

} // namespace
