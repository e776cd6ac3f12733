// Program entry: the data module first, then the main window.
#include "app/config/ConfigError.h"
#include "app/data/AccountingDataError.h"
#include "app/data/Tdm.h"
#include "app/launch/MainWindow.h"
#include "app/launch/OutputGuard.h"
#include "app/mainwindow/PackageInfoForm.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ProcessTuning.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include "app/shell/TerminationNotifier.h"
#include "app/shell/TerminationSignals.h"
#include "platform/db/EngineShutdown.h"
#include "platform/report/PreviewDialog.h"
#include <memory>

using namespace tcecv::app;

namespace {

// Runs after the window and the data module are gone: the engine ends clean.
struct EngineShutdownAtExit {
    bool signalled = false;
    ~EngineShutdownAtExit() { tcecv::db::shutdownEngine(signalled); }
};

} // namespace

int main(int argc, char **argv)
{
    TerminationSignals::block(); // before any thread, the engine's included
    EngineShutdownAtExit engineShutdown;
    tcecv::app::tuneProcessForReports();
    TcecvApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString userName = args.size() > 2 ? args.at(2) : QString();

    Tdm dataModule(false);
    try {
        dataModule.DataModuleCreate();
    } catch (const ConfigError &e) {
        // Without a usable Vorp.ini there is no database to open: say which file and key, and stop.
        appDialogs().error(QStringLiteral("TCE-CV"), e.message());
        return 1;
    } catch (const AccountingDataError &e) {
        appDialogs().error(QStringLiteral("TCE-CV"), e.message());
        return 1;
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
    }

    // "Salvar em arquivo" in the preview never writes over the database, the stores or the templates.
    tcecv::report::PreviewDialog::setPathCheck(
        [](const QString &path) { OutputGuard::forConfiguredYear().check(path); });
    MainWindow window(userName);
    window.FormCreate();
    window.showMaximized();
    // A logout or a service stop closes the window as its exit button would, without the
    // question; zurozur.ini is written as the window goes. Open dialogs end with the loops.
    TerminationNotifier termination;
    QObject::connect(&termination, &TerminationNotifier::requested, &app, [&](int signal) {
        engineShutdown.signalled = true;
        window.close();
        QCoreApplication::exit(TerminationSignals::exitStatus(signal));
    });
    if (userName == QLatin1String("design")) {
        auto *info = new PackageInfoForm(&window);
        info->exec();
    }
    const int status = app.exec();
    return termination.received() ? TerminationSignals::exitStatus(termination.received()) : status;
}
