#pragma once
#include "ReportError.h"

namespace tcecv::report {

/// Raised where a run stops because the process is being ended.
class ReportCancelled : public ReportError {
public:
    ReportCancelled() : ReportError(QStringLiteral("Execução interrompida.")) {}

protected:
    explicit ReportCancelled(const QString &message) : ReportError(message) {}
};

/// Raised where a run stops because its user cancelled it: not a failure, nothing to show.
class RunCancelled : public ReportCancelled {
public:
    RunCancelled() : ReportCancelled(QStringLiteral("Relatório cancelado.")) {}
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
    /// Throws ReportCancelled when a stop was requested (RunCancelled for the user's run).
    static void check();

    /// The user's stop of the run going on (not of the process); endRun() clears it.
    static void requestRun();
    static bool runRequested();
    static void endRun();
};

} // namespace tcecv::report
