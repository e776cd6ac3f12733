/*
 * Shows the 2005 window at two client sizes and walks every page of the book. No page may show a
 * scroll bar, and each visible check box must get at least its size hint. Each top panel control
 * must get at least its minimum size hint and lie wholly inside painel2.
 */
#include "WindowRig.h"
#include "app/mainwindow/DispatchTable.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using namespace tcecv::testing;
using namespace Qt::StringLiterals;

// The client area of a maximised window on the two screens the accountants use: every caption
// whole, nothing in the top panel squeezed, and no page that needs scrolling.
TEST(Layout, MaximisedOn1366x768And1920x1080NothingIsClipped)
{
    WindowRig rig(2005);
    TestWindow &w = *rig.window;
    w.show();
    // Each client size is the screen size less 30 pixels of height, for example 768 − 30 = 738.
    for (QSize client : {QSize(1366, 738), QSize(1920, 1050)}) {
        SCOPED_TRACE(client.width());
        w.resize(client);
        for (int page = 0; page < w.book->count(); ++page) {
            w.book->setCurrentIndex(page);
            // Pending events are processed, so the layout and scroll bar visibility settle before
            // anything is measured.
            QApplication::processEvents();
            // The cast relies on every page of the book being a scroll area.
            auto *scroll = static_cast<QScrollArea *>(w.book->currentWidget());
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << scroll->objectName().toStdString();
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << scroll->objectName().toStdString();
            for (QCheckBox *box : scroll->widget()->findChildren<QCheckBox *>()) {
                if (box->isHidden())
                    continue;
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
                EXPECT_GE(box->height(), box->sizeHint().height()) << box->objectName().toStdString();
            }
        }
        for (QWidget *control : std::initializer_list<QWidget *>{w.ComboBox2, w.cbMesRef, w.edVingrupo, w.edVinCodigo,
                                                                 w.btnconsultaPre, w.che, w.SpeedButton2,
                                                                 w.vinculoBox, w.reservaBox}) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
            // A control's geometry is in its parent's coordinates; shifting it by the parent's
            // offset within painel2 puts it in painel2's coordinates for the containment test.
            EXPECT_TRUE(w.painel2->rect().contains(control->geometry().translated(control->parentWidget()->mapTo(
                                                        w.painel2, QPoint(0, 0)))))
                << control->objectName().toStdString();
        }
    }
    // The longer reserve caption fits where the shorter one was.
    w.che->click();
    EXPECT_GE(w.che->width(), w.che->sizeHint().width());
}
