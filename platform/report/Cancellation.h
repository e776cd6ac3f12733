#pragma once
#include "ReportError.h"

namespace tcecv::report {

/// Raised where a run stops because the process is being ended.
class ReportCancelled : public ReportError {
public:
    ReportCancelled() : ReportError(QStringLiteral("Execução interrompida.")) {}
};

/// The request to stop a long run, made from any thread (a signal watcher), checked by the
/// layout between pages and by the exporters between files.
class Cancellation {
public:
    /// Asks every run to stop; `signal` is the reason kept for the exit status.
    static void request(int signal);
    static bool requested();
    /// The signal given to request(); 0 when none.
    static int signal();
    /// Throws ReportCancelled when a stop was requested.
    static void check();
};

} // namespace tcecv::report
