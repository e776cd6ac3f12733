#pragma once

namespace tcecv::app {

/// SIGTERM and SIGINT end the programs cleanly (a logout, a service stop, Ctrl+C). The embedded
/// database engine installs handlers of its own for them, which drop the connection and let the
/// process run on; so the programs block both signals from the first line of main(), before any
/// thread starts (threads inherit the mask), and take them over themselves.
class TerminationSignals {
public:
    /// Blocks SIGTERM and SIGINT in the calling thread and in every thread it starts from now on.
    static void block();
    /// The exit status of a process ended by `signal`: 128 + its number (143, 130).
    static int exitStatus(int signal);
};

} // namespace tcecv::app
