#include "PreviewDialog.h"
#include <QApplication>
#include <gtest/gtest.h>

// Layout needs fonts and the preview needs widgets: one application for the whole run.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tcecv::report::PreviewDialog::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
