/*
 * A detached thread waits in sigwait for SIGTERM or SIGINT, then requests cancellation and
 * discards pending output files. For up to three seconds it polls every 20 ms for mainEnding. If
 * that never comes, it shuts the engine down and exits with 128 plus the signal.
 */
#include "TerminationWatcher.h"
#include "TerminationSignals.h"
#include "platform/db/EngineShutdown.h"
#include "platform/report/Cancellation.h"
#include "platform/report/OutputFile.h"
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <mutex>
#include <unistd.h>

namespace tcecv::app {

namespace {

constexpr auto kGrace = std::chrono::seconds(3);
std::atomic<bool> g_mainEnding{false};

void watch()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    int signal = 0;
    // A nonzero return from sigwait simply waits again.
    while (sigwait(&set, &signal) != 0) {
    }
    tcecv::report::Cancellation::request(signal);
    // Nothing half-written stays, and nothing new is put in place from now on.
    tcecv::report::OutputFile::discardAllPending();
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (g_mainEnding.load())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Checked once more after the deadline, so a main thread that ends at the last moment still
    // exits on its own.
    if (g_mainEnding.load())
        return;
    tcecv::db::shutdownEngine(true);
    _exit(TerminationSignals::exitStatus(signal));
}

} // namespace

void TerminationWatcher::start()
{
    static std::once_flag once;
    std::call_once(once, [] { std::thread(watch).detach(); });
}

void TerminationWatcher::mainEnding()
{
    g_mainEnding.store(true);
}

} // namespace tcecv::app
