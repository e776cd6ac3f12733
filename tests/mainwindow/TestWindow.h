#pragma once
#include "app/mainwindow/FrmPrincipalCV.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>

namespace tcecv::testing {

// The main window with its modal dialogs answered by the test.
class TestWindow : public app::FrmPrincipalCV {
public:
    using FrmPrincipalCV::FrmPrincipalCV;
    std::function<int(QDialog &)> onDialog;
    int dialogsOpened = 0;

protected:
    int execDialog(QDialog &dialog) override
    {
        ++dialogsOpened;
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
};

} // namespace tcecv::testing
