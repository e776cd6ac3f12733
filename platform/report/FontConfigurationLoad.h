#pragma once
#include <thread>

namespace tcecv::report {

/// Loads the system's font configuration on a thread of its own, beside whatever the caller
/// starts meanwhile (the GUI library, the database). Nothing may use fonts before wait().
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();

    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    /// Returns once the configuration is loaded (at once after the first call).
    void wait();

private:
    std::thread m_thread;
};

} // namespace tcecv::report
