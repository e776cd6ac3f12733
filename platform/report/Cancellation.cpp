/*
 * Keeps process-wide stop flags as atomics, so any thread can set them and runs can poll them. The
 * process stop and its signal are never cleared. The user's run stop is cleared by endRun. check
 * turns either flag into the matching exception.
 */
#include "Cancellation.h"
#include <atomic>

namespace tcecv::report {

namespace {
std::atomic<int> g_signal{0};
std::atomic<bool> g_requested{false};
std::atomic<bool> g_runRequested{false};
} // namespace

void Cancellation::request(int signal)
{
    g_signal.store(signal);
    g_requested.store(true);
}

bool Cancellation::requested()
{
    // The loads are relaxed because only the flag values are read; the signal number is not.
    return g_requested.load(std::memory_order_relaxed) || g_runRequested.load(std::memory_order_relaxed);
}

int Cancellation::signal()
{
    return g_signal.load();
}

void Cancellation::check()
{
    // The process stop is tested first, so it wins over a user's run stop when both are set.
    if (g_requested.load(std::memory_order_relaxed)) throw ReportCancelled();
    if (g_runRequested.load(std::memory_order_relaxed)) throw RunCancelled();
}

void Cancellation::requestRun()
{
    g_runRequested.store(true);
}

bool Cancellation::runRequested()
{
    return g_runRequested.load();
}

void Cancellation::endRun()
{
    g_runRequested.store(false);
}

} // namespace tcecv::report
