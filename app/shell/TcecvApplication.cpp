/*
 * Sets the application's Brazilian Portuguese locale and Qt's own translations. It also wraps
 * every event delivery in runGuarded, so an exception from any handler is shown and the event loop
 * goes on.
 */
#include "TcecvApplication.h"
#include "ErrorHandler.h"
#include "platform/report/Cancellation.h"
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tcecv::app {

TcecvApplication::TcecvApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TCE-CV"));
    setApplicationDisplayName(QStringLiteral("TCE-CV"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *translator = new QTranslator(this);
    // A missing qtbase translation file is tolerated: the translator is then simply not installed.
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool TcecvApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    // When a handler throws, result stays false, as if the event had not been handled.
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool runGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const Abort &) {
    } catch (const tcecv::report::RunCancelled &) {
        // The user's own stop: no error to show.
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
    } catch (...) {
        ErrorHandler::handleMessage(QStringLiteral("Erro desconhecido."));
    }
    return false;
}

} // namespace tcecv::app
