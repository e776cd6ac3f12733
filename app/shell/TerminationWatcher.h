#pragma once

namespace tcecv::app {

/// The batch program's side of SIGTERM and SIGINT: a thread waits for them (they must be blocked
/// in every thread, see TerminationSignals). On one it asks the run to stop (the layout stops at
/// the next page, the exporters before the next file), removes the files being written and lets
/// the main thread end with 128 + the signal. A run that does not stop within a few seconds (a
/// long query) is ended from the thread: temporary files removed, the engine shut down, exit.
class TerminationWatcher {
public:
    /// Starts the thread (once).
    static void start();
    /// The main thread is ending after a stop: the watcher no longer ends the process itself.
    static void mainEnding();
};

} // namespace tcecv::app
