#pragma once
#include "Annex.h"
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class QWidget;

namespace tcecv::db {
class Connection;
}

namespace tcecv::frame {

/// Progress reported by work on a worker thread and read by the window's thread. Every report
/// is also where the work stops when the user cancelled (RunCancelled).
class RunProgress final : public AnnexProgress {
public:
    struct Snapshot {
        QString stage;
        int value = 0;
        int maximum = 0; ///< 0: a moving bar
    };

    void start(int steps) override;
    void step() override;
    void complete() override;
    void busy() override;
    void pulse() override;
    void stage(const QString &text) override;

    Snapshot snapshot() const;
    /// From now on every report throws RunCancelled.
    void cancel() { m_cancelled.store(true); }

private:
    void checkCancelled() const;

    mutable std::mutex m_mutex;
    QString m_stage;
    std::atomic<int> m_value{0};
    std::atomic<int> m_maximum{0};
    std::atomic<bool> m_cancelled{false};
};

/// Long work of the window (an annex's statements and computation, the month check) run on a
/// worker thread while the window keeps repainting: busy cursor, and after a moment a modal
/// progress window with the step's name, the bar, the time spent and "Cancelar". The window
/// thread must not touch the connection meanwhile; the worker uses it alone.
class BackgroundWork {
public:
    using Work = std::function<void(AnnexProgress &)>;

    struct Options {
        QString title;              ///< the progress window's caption
        QString firstStage;         ///< shown until the work names its own step
        int dialogDelayMs = 400;    ///< quick work ends before any window shows
        bool cancellable = true;    ///< false: no "Cancelar" (work that must finish once begun)
    };

    /// Runs `work` and returns when it ended; its error is rethrown here. "Cancelar" interrupts
    /// the statement running on `connection` and stops the work at its next report: then
    /// RunCancelled is thrown, and the connection is ready for the next statement.
    static void run(QWidget *parent, tcecv::db::Connection *connection, const Options &options, const Work &work);

    /// True while a work runs: nothing else may start one, nor use the connection.
    static bool active();
    /// What "Cancelar" does, for the work going on (none: nothing).
    static void cancel();
};

} // namespace tcecv::frame
