// Program entry: the data module first, then the main window.
#include "app/config/ConfigError.h"
#include "app/data/AccountingDataError.h"
#include "app/data/Tdm.h"
#include "app/launch/MainWindow.h"
#include "app/mainwindow/PackageInfoForm.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ProcessTuning.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include <memory>

using namespace tcecv::app;

int main(int argc, char **argv)
{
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

    MainWindow window(userName);
    window.FormCreate();
    window.showMaximized();
    if (userName == QLatin1String("design")) {
        auto *info = new PackageInfoForm(&window);
        info->exec();
    }
    return app.exec();
}
