#pragma once
#include <QString>
#include <exception>

namespace tcecv::app {

/// Stops the current action silently, like a No to a question that cancels; no handler shows it.
struct Abort {};

/// The one handler of errors that escape an event handler: translates the message and shows it.
class ErrorHandler {
public:
    /// From now on errors are translated (before that they are shown unchanged), the report
    /// preview's printing and saving errors included.
    static void install();
    static bool isInstalled();

    /// Shows the error: translated once installed, as it stands before.
    static void handle(const std::exception &error);
    static void handleMessage(const QString &message);

    /// The message text of an error of any layer.
    static QString messageOf(const std::exception &error);
};

} // namespace tcecv::app
