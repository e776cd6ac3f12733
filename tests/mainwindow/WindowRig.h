/*
 * Bundles one test world: a 2007 installation, the data module, recorded dialogs, a recording
 * launcher, and a TestWindow after FormCreate and FormShow. Members are built in declaration
 * order, so the installation exists before the data module.
 */
#pragma once
#include "YearInstallation.h"
#include "RecordingLauncher.h"
#include "TestWindow.h"
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/shell/AppDialogs.h"
#include <memory>

namespace tcecv::testing {

// An installation of one year, the data module, the window after start-up and FormShow, and
// recording dialogs.
struct WindowRig {
    explicit WindowRig(int year = 2007) : inst(year), dataModule(true)
    {
        app::setAppDialogs(&dialogs);
        window = std::make_unique<TestWindow>(QStringLiteral("maria"));
        window->FormCreate();
        window->FormShow();
        window->setAnnexLauncher(&launcher);
    }
    // The window is destroyed before the dialog hook is cleared and before the members it may use
    // are destroyed.
    ~WindowRig()
    {
        window.reset();
        app::setAppDialogs(nullptr);
    }
    // Months run from 1 to 12 and map to combo index month - 1. The change handler is called
    // explicitly after the index is set.
    void chooseMonth(int month)
    {
        window->cbMesRef->setCurrentIndex(month - 1);
        window->cbMesRefChange();
    }

    YearInstallation inst;
    app::Tdm dataModule;
    app::RecordingDialogs dialogs;
    RecordingLauncher launcher;
    std::unique_ptr<TestWindow> window;
};

} // namespace tcecv::testing
