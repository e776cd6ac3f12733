#include "Cancellation.h"
#include <atomic>

namespace tcecv::report {

namespace {
std::atomic<int> g_signal{0};
std::atomic<bool> g_requested{false};
} // namespace

void Cancellation::request(int signal)
{
    g_signal.store(signal);
    g_requested.store(true);
}

bool Cancellation::requested()
{
    return g_requested.load(std::memory_order_relaxed);
}

int Cancellation::signal()
{
    return g_signal.load();
}

void Cancellation::check()
{
    if (requested()) throw ReportCancelled();
}

} // namespace tcecv::report
