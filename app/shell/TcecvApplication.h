#pragma once
#include <QApplication>
#include <functional>

namespace tcecv::app {

/// The application object: every error that escapes an event handler reaches ErrorHandler here,
/// and the event loop goes on.
class TcecvApplication : public QApplication {
    Q_OBJECT
public:
    TcecvApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

/// Runs an action, routing what it throws to the error handler; false when it failed or aborted.
bool runGuarded(const std::function<void()> &action);

} // namespace tcecv::app
