/*
 * Runs work on a worker thread while the window's thread keeps its event loop, and shows a modal
 * progress window if the work outlasts dialogDelayMs. RunProgress is the bridge: the worker writes
 * stage, value and maximum through it, most of its calls throwing RunCancelled once the cancelled
 * flag is set, and the window's thread polls snapshots every 50 ms. WorkState::cancel sets that
 * flag, asks the report layout to stop and interrupts the running statement. One work runs at a
 * time, tracked by g_current; after joining the worker, run() throws RunCancelled if cancelled,
 * else rethrows the worker's error.
 */
#include "BackgroundWork.h"
#include "platform/db/Connection.h"
#include "platform/report/Cancellation.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <thread>

namespace tcecv::frame {

// RunProgress --------------------------------------------------------------------------------

void RunProgress::checkCancelled() const
{
    // Relaxed ordering: only the flag itself is read, no other data is published with it.
    if (m_cancelled.load(std::memory_order_relaxed))
        throw tcecv::report::RunCancelled();
}

void RunProgress::start(int steps)
{
    checkCancelled();
    m_value.store(0);
    m_maximum.store(qMax(steps, 1));
}

void RunProgress::step()
{
    checkCancelled();
    m_value.fetch_add(1, std::memory_order_relaxed);
}

void RunProgress::complete()
{
    // complete() does not check the flag, so it never throws.
    m_value.store(m_maximum.load());
}

void RunProgress::busy()
{
    checkCancelled();
    // A maximum of 0 is what refresh() shows as a busy bar.
    m_maximum.store(0);
}

void RunProgress::pulse()
{
    checkCancelled();
}

void RunProgress::stage(const QString &text)
{
    checkCancelled();
    {
        const std::lock_guard lock(m_mutex);
        m_stage = text;
    }
    // Each new stage resets the bar to busy until start() gives a maximum.
    m_maximum.store(0);
    m_value.store(0);
}

RunProgress::Snapshot RunProgress::snapshot() const
{
    Snapshot s;
    {
        const std::lock_guard lock(m_mutex);
        s.stage = m_stage;
    }
    s.maximum = m_maximum.load();
    // The value is clamped to the maximum: value 12 with maximum 10 shows 10, and any value with
    // maximum 0 shows 0.
    s.value = qMin(m_value.load(), s.maximum);
    return s;
}

// BackgroundWork -----------------------------------------------------------------------------

namespace {

// What the window's thread and the worker share for one work.
struct WorkState {
    RunProgress progress;
    tcecv::db::Connection *connection = nullptr;
    std::mutex mutex;
    bool ending = false;    // the work returned: an interruption now would hit the next statement
    bool cancelled = false;
    std::atomic<bool> done{false};
    std::exception_ptr error;

    void cancel()
    {
        const std::lock_guard lock(mutex);
        // Ignored once the work has returned or a cancel was already made, so repeated clicks do
        // nothing.
        if (ending || cancelled)
            return;
        cancelled = true;
        progress.cancel();
        tcecv::report::Cancellation::requestRun(); // the layout stops at its next page
        if (connection)
            connection->cancelOperation();
    }
};

// Non-null only while run() is between its start and its join.
WorkState *g_current = nullptr;

// The progress window: the step, the bar, the time spent and "Cancelar"; closing it cancels.
class ProgressWindow final : public QDialog {
public:
    ProgressWindow(QWidget *parent, const QString &title, WorkState &state, bool cancellable)
        : QDialog(parent), m_state(state), m_cancellable(cancellable)
    {
        setObjectName(QStringLiteral("RunProgress"));
        setWindowTitle(title.isEmpty() ? QStringLiteral("TCE-CV") : title);
        setWindowModality(Qt::ApplicationModal);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        m_stage = new QLabel(this);
        m_stage->setObjectName(QStringLiteral("lbEtapa"));
        m_stage->setMinimumWidth(360);
        m_stage->setWordWrap(true);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("pbProgresso"));
        m_bar->setRange(0, 0);
        m_elapsed = new QLabel(this);
        m_elapsed->setObjectName(QStringLiteral("lbTempo"));
        m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        m_cancel->setObjectName(QStringLiteral("btnCancelar"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_stage);
        layout->addWidget(m_bar);
        auto *row = new QHBoxLayout;
        row->addWidget(m_elapsed, 1);
        row->addWidget(m_cancel);
        layout->addLayout(row);
        connect(m_cancel, &QPushButton::clicked, this, [this] { requestCancel(); });
        m_cancel->setVisible(cancellable);
        m_clock.start();
    }

    void refresh()
    {
        const RunProgress::Snapshot s = m_state.progress.snapshot();
        // While cancelling, the label keeps "Cancelando…" instead of the worker's stage.
        if (!m_cancelling)
            m_stage->setText(s.stage + QStringLiteral("…"));
        if (s.maximum == 0) {
            m_bar->setRange(0, 0);
        } else {
            m_bar->setRange(0, s.maximum);
            m_bar->setValue(s.value);
        }
        const qint64 seconds = m_clock.elapsed() / 1000;
        // Minutes and zero-padded seconds: 125 s shows "2:05".
        m_elapsed->setText(QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }

    void reject() override { requestCancel(); } // Esc and the window's close button

private:
    void requestCancel()
    {
        // A work that cannot be cancelled also ignores Esc and the close button.
        if (m_cancelling || !m_cancellable)
            return;
        m_cancelling = true;
        m_cancel->setEnabled(false);
        m_stage->setText(QStringLiteral("Cancelando…"));
        m_state.cancel();
    }

    WorkState &m_state;
    QLabel *m_stage;
    QProgressBar *m_bar;
    QLabel *m_elapsed;
    QPushButton *m_cancel;
    QElapsedTimer m_clock;
    bool m_cancelling = false;
    bool m_cancellable = true;
};

} // namespace

bool BackgroundWork::active()
{
    return g_current != nullptr;
}

void BackgroundWork::cancel()
{
    if (g_current)
        g_current->cancel();
}

void BackgroundWork::run(QWidget *parent, tcecv::db::Connection *connection, const Options &options, const Work &work)
{
    // A second run while one is active fails at once.
    if (g_current)
        throw tcecv::report::ReportError(QStringLiteral("Aguarde o término da operação em andamento."));
    WorkState state;
    state.connection = connection;
    // The first stage is set before the worker starts, so the window has text from its first
    // refresh.
    state.progress.stage(options.firstStage);
    tcecv::report::Cancellation::endRun();
    g_current = &state;
    QApplication::setOverrideCursor(Qt::BusyCursor);

    QEventLoop loop;
    QObject relay; // outlives the worker: its last word reaches the loop at once
    // The worker captures locals by reference; run() joins it before they leave scope.
    std::thread worker([&state, &work, &loop, &relay] {
        try {
            work(state.progress);
        } catch (...) {
            // The error is kept and rethrown on the caller's thread after the join.
            state.error = std::current_exception();
        }
        bool cancelled = false;
        {
            const std::lock_guard lock(state.mutex);
            state.ending = true;
            cancelled = state.cancelled;
        }
        // An interruption that found no statement running waits for the next one: take it here.
        if (cancelled && state.connection) {
            try {
                state.connection->drainCancel();
            } catch (...) {
            }
        }
        state.done.store(true);
        // Queued through relay, which lives on the calling thread, so quit runs there and not on
        // the worker.
        QMetaObject::invokeMethod(&relay, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    {
        std::unique_ptr<ProgressWindow> window;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(50);
        // Every 50 ms: quit when the work is done, refresh the window if shown, or quit once the
        // delay has passed so the window can be created.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (state.done.load()) {
                loop.quit();
                return;
            }
            if (window)
                window->refresh();
            else if (clock.elapsed() >= options.dialogDelayMs)
                loop.quit(); // time to show the window
        });
        poll.start();
        // At first only paints and timers: a click waits until the work ends or the modal window shows.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // E.g. with a 500 ms delay and work of 200 ms, the loop ends on done and no window is ever
        // shown.
        if (!state.done.load()) {
            window = std::make_unique<ProgressWindow>(parent, options.title, state, options.cancellable);
            window->refresh();
            window->show();
            loop.exec();
        }
        if (!state.done.load())
            state.cancel(); // the program is ending: stop the work before leaving
    }
    worker.join();
    QApplication::restoreOverrideCursor();
    g_current = nullptr;
    tcecv::report::Cancellation::endRun();
    // Cancellation takes precedence: a work that failed because it was interrupted reports
    // RunCancelled rather than its own error.
    if (state.cancelled)
        throw tcecv::report::RunCancelled();
    if (state.error)
        std::rethrow_exception(state.error);
}

} // namespace tcecv::frame
