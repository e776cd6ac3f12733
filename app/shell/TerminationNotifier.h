#pragma once
#include <QObject>

class QSocketNotifier;

namespace tcecv::app {

/// The window program's side of SIGTERM and SIGINT: a handler that only writes the signal to a
/// pipe, read on the GUI thread, which emits `requested`. Create it once the database is attached
/// (the engine's own handlers are in place by then and are replaced); it then unblocks the two
/// signals (see TerminationSignals) in the GUI thread, where a signal that came earlier is taken.
class TerminationNotifier : public QObject {
    Q_OBJECT
public:
    explicit TerminationNotifier(QObject *parent = nullptr);
    ~TerminationNotifier() override;

    /// The first signal received; 0 when none.
    int received() const { return m_received; }

signals:
    void requested(int signal);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};

} // namespace tcecv::app
