#pragma once
#include "app/mainwindow/AnnexLauncher.h"
#include <vector>

namespace tcecv::testing {

// Records what the window hands over for running.
class RecordingLauncher : public app::AnnexLauncher {
public:
    struct Launch {
        app::DispatchRow row;
        int month;
    };
    void launch(const app::DispatchRow &row, int month) override { launches.push_back({row, month}); }
    std::vector<Launch> launches;
};

} // namespace tcecv::testing
