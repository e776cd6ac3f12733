// Errors raised inside the report preview reach the user as the program's other errors do.
#include "app/dialogs/RecordingDialogs.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include <QApplication>
#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;

namespace {

// Runs only on a machine without a default printer. It sends dialogs to a RecordingDialogs,
// installs the error handler and opens a preview of a one-band report. It then asks to print
// twice, once through print() and once with Ctrl+P. Each attempt must show one information box
// with the translated no-printer message.
TEST(PreviewErrors, PrintingWithoutAPrinterSaysSoInPortuguese)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    RecordingDialogs dialogs;
    setAppDialogs(&dialogs);
    ErrorHandler::install();

    report::Report rel;
    rel.layout().detail = report::make::band(QStringLiteral("ppDetailBand1"), report::BandKind::Detail, 5);
    const report::Document doc = rel.run();
    report::PreviewDialog preview(doc);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.print();                                        // the button
    QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier); // the key
    // The recording dialogs live on this stack frame, so they are unhooked before the checks can
    // end the test.
    setAppDialogs(nullptr);

    ASSERT_EQ(dialogs.shown().size(), 2);
    for (const auto &shown : dialogs.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
        EXPECT_EQ(shown.icon, Dialogs::Icon::Information);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before QApplication is built, so the preview windows need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
