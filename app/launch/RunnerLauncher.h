#pragma once
#include "annex_frame/AnnexContext.h"
#include "app/mainwindow/AnnexLauncher.h"

namespace tcecv::app {

class FrmPrincipalCV;

/// The year's data directory (kind "D") of the configuration, empty when it cannot be resolved.
QString dataDirectory();

/// Runs the catalogued annex of a launch through the annex runner, with the window's choices.
class RunnerLauncher : public AnnexLauncher {
public:
    explicit RunnerLauncher(FrmPrincipalCV &window);
    void launch(const DispatchRow &row, int month) override;
    bool hasForm(const DispatchRow &row) const override;

    /// What an annex run reads from the window: connection, vínculo, reserve flag, months and
    /// the observation record when the launch asked for one.
    static tcecv::frame::AnnexContext contextOf(FrmPrincipalCV &window, const DispatchRow &row);

private:
    FrmPrincipalCV &m_window;
};

} // namespace tcecv::app
