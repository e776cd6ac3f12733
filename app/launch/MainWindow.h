#pragma once
#include "LayoutCommands.h"
#include "RunnerLauncher.h"
#include "app/mainwindow/FrmPrincipalCV.h"

namespace tcecv::app {

/// The program's main window: the launch window with the annex runner, the observation dialog
/// and the installation of the program's procedures plugged in.
class MainWindow : public FrmPrincipalCV {
    Q_OBJECT
public:
    explicit MainWindow(const QString &userName, QWidget *parent = nullptr);

    /// The template popups' commands; the program plugs the layout designer into `openDesigner`.
    LayoutCommands &layoutCommands() { return m_layoutCommands; }

protected:
    void installProcedures() override;

private:
    RunnerLauncher m_launcher;
    LayoutCommands m_layoutCommands;
    QString IBScript1;
};

} // namespace tcecv::app
