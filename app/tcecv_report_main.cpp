// Batch export of annexes: the program's configuration and code without its window.
// Built twice. `tcecv-report` (TCECV_REPORT_WITHOUT_WINDOWS) links no GUI library, so that one
// annex to a PDF, spreadsheet, text or archive file starts in a few milliseconds; whatever needs
// painting or an annex form (pictures other than PNG, pages as images or XHTML, forms the user
// works, the other commands) it hands, before or after attaching, to `tcecv-report-full`, the
// same program with the GUI libraries.
#include "app/data/EarlyAttachment.h"
#include "app/data/Tdm.h"
#include "app/launch/BatchArguments.h"
#include "app/launch/BatchLayout.h"
#include "app/launch/BatchReport.h"
#include "app/launch/ConsoleDialogs.h"
#include "app/procedures/ProcedureInstaller.h"
#include "app/shell/AppDialogs.h"
#include "sql/ProcedureScript.h"
#include "app/errors/ErrorTranslation.h"
#include "app/errors/TraduzErro.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/ProcessTuning.h"
#include "app/shell/TerminationSignals.h"
#include "app/shell/TerminationWatcher.h"
#include "platform/db/EngineShutdown.h"
#include "platform/report/Cancellation.h"
#include "platform/report/FontConfigurationLoad.h"
#include "platform/report/Report.h"
#ifdef TCECV_REPORT_WITHOUT_WINDOWS
#include "annex_frame/AnnexRunner.h"
#include <QCoreApplication>
#include <unistd.h>
#else
#include <QApplication>
#endif
#include <QDir>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

using namespace tcecv::app;
using namespace Qt::StringLiterals;

namespace {

// The Portuguese text the program would show for the error.
QString translated(const std::exception &e)
{
    const QString message = ErrorHandler::messageOf(e);
    const QString text = TRADUZ_ERRO(message).text;
    return text.isEmpty() ? message : text;
}

void printErr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void printOut(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Detaches nothing itself: it runs after the data module is gone, so the engine ends clean.
struct EngineShutdownAtExit {
    ~EngineShutdownAtExit() { tcecv::db::shutdownEngine(tcecv::report::Cancellation::requested()); }
};

// A run stopped by SIGTERM or SIGINT: its files are gone, the status says which signal.
int interrupted()
{
    TerminationWatcher::mainEnding();
    std::fprintf(stderr, "tcecv-report: execução interrompida.\n");
    return TerminationSignals::exitStatus(tcecv::report::Cancellation::signal());
}

int usage(const QString &message)
{
    printErr(u"tcecv-report: "_s + message + u"\nUse tcecv-report --help para ver os comandos e as opções."_s);
    return 2;
}

// While an annex runs, a line every few seconds says it is still at work.
class StillRunning {
public:
    StillRunning(const QString &id, std::chrono::seconds every)
        : m_thread([this, id, every] {
              std::unique_lock lock(m_mutex);
              int elapsed = 0;
              while (!m_cv.wait_for(lock, every, [this] { return m_done; })) {
                  elapsed += int(every.count());
                  printErr(u"… %1 ainda em execução, %2 s"_s.arg(id).arg(elapsed));
              }
          })
    {
    }
    ~StillRunning()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};

// Creates a directory given as bytes, with its missing parents.
bool makeDirectory(const QByteArray &path)
{
    for (qsizetype i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') {
            const QByteArray part = path.left(i);
            if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
                return false;
        }
    return true;
}

int runAll(BatchReport::Options options, int fiscalYear, const QByteArray &rawDir)
{
    // Refused options stop here, before a directory is made.
    BatchReport::checkOptions(options);
    BatchReport::checkVinculo(options);
    const QString dir = options.out.isEmpty() ? u"."_s : options.out;
    if (rawDir.isEmpty() ? !QDir().mkpath(dir) : !makeDirectory(rawDir))
        throw std::runtime_error((u"Não é possível criar o diretório: "_s + dir).toStdString());
    int failures = 0;
    for (const auto &entry : BatchReport::list(fiscalYear)) {
        const QString name = BatchReport::defaultFileName(entry.id, options.month, options.format);
        options.annexId = entry.id;
        options.out = QDir(dir).filePath(name);
        options.outRaw = rawDir.isEmpty() ? QByteArray() : rawDir + '/' + QFile::encodeName(name);
        printErr(entry.id + u" …"_s);
        try {
            StillRunning ticker(entry.id, std::chrono::seconds(5));
            const BatchReport::Result r = BatchReport::execute(options, fiscalYear);
            printOut(u"%1\t%2 %3\t%4 s\t%5"_s.arg(r.id)
                         .arg(r.pages)
                         .arg(r.pages == 1 ? u"página"_s : u"páginas"_s)
                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.seconds, 'f', 2))
                         .arg(r.files.join(u' ')));
        } catch (const UsageError &) {
            throw;
        } catch (const std::exception &e) {
            if (tcecv::report::Cancellation::requested())
                throw;
            ++failures;
            printErr(entry.id + u": "_s + translated(e));
        }
    }
    return failures ? 1 : 0;
}

#ifdef TCECV_REPORT_WITHOUT_WINDOWS
// Runs the full program in this process with the same arguments; returns only when it cannot.
int handOver(char **argv)
{
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    QByteArray path = n > 0 ? QByteArray(self, int(n)) : QByteArray(argv[0]);
    path = path.left(path.lastIndexOf('/') + 1) + "tcecv-report-full";
    std::fflush(nullptr);
    argv[0] = path.data();
    ::execv(path.constData(), argv);
    printErr(u"tcecv-report: não foi possível executar "_s + QString::fromLocal8Bit(path) + u": "_s
             + QString::fromLocal8Bit(std::strerror(errno)));
    return 1;
}

// What this program does itself: one annex to a file that needs no painting.
bool runsHere(const BatchArguments &args)
{
    if (args.command == BatchArguments::Command::Help)
        return true;
    if (args.command != BatchArguments::Command::Annex)
        return false;
    const QString format = args.format.toLower();
    // An annex that runs through its form in some year is the full program's from the start.
    return format != u"png"_s && format != u"html"_s && !BatchReport::runsOnlyThroughItsForm(args.annexId);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    TerminationSignals::block(); // before any thread, the engine's included
    TerminationWatcher::start();
    EngineShutdownAtExit engineShutdown;
    tcecv::app::tuneProcessForReports();
    // Annex forms are widgets and reports use real fonts, but nothing needs a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The arguments as bytes: an output name that is not UTF-8 must reach the disk unchanged.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    BatchArguments args;
    try {
        args = BatchArguments::parse(arguments);
    } catch (const UsageError &e) {
        return usage(e.message());
    }
    if (args.command == BatchArguments::Command::Help) {
        std::fputs(BatchArguments::helpText().toUtf8().constData(), stdout);
        return 0;
    }
#ifdef TCECV_REPORT_WITHOUT_WINDOWS
    if (!runsHere(args))
        return handOver(argv);
    bool formRequired = false;
#endif

    // The database attaches while the GUI library starts; a failure is reported by the data module.
    EarlyAttachment earlyAttachment;
    // The font configuration loads beside the GUI library's start, so that the fonts are ready
    // before the engine's own start (its library probes) runs: work on another processor then
    // slows those probes several times over.
    tcecv::report::FontConfigurationLoad fontConfiguration;
#ifdef TCECV_REPORT_WITHOUT_WINDOWS
    QCoreApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    app.setApplicationName(u"tcecv-report"_s);
    fontConfiguration.wait();
    // Idle until the database is attached: the first report's fonts are loaded meanwhile.
    tcecv::report::Report::warmUpFonts();

    ConsoleDialogs console;
    setAppDialogs(&console);
    try {
        Tdm module;
        const int fiscalYear = module.Exercicio.left(4).toInt();
        // The same start-up as the program: its procedures are installed when missing.
        QString script = tcecv::sql::procedureScript();
        ProcedureInstaller(module, script).run();

        BatchReport::Options options;
        options.annexId = args.annexId;
        options.month = args.month;
        options.format = args.format;
        options.out = args.out;
        options.outRaw = args.outRaw;
        options.vinculoGrupo = args.vinculoGrupo;
        options.vinculoCodigo = args.vinculoCodigo;
        options.semReserva = args.semReserva;

        switch (args.command) {
        case BatchArguments::Command::Help:
            return 0;
        case BatchArguments::Command::List:
            for (const auto &entry : BatchReport::list(fiscalYear))
                printOut(entry.id + u'\t' + entry.caption);
            return 0;
        case BatchArguments::Command::ExportLayout:
            printOut(BatchLayout::exportLayout(args.annexId, fiscalYear));
            return 0;
        case BatchArguments::Command::RestoreLayout: {
            const QString deleted = BatchLayout::restoreLayout(args.annexId, fiscalYear);
            if (!deleted.isEmpty())
                printOut(deleted);
            return 0;
        }
        case BatchArguments::Command::Annex: {
            BatchReport::checkVinculo(options);
            // One annex reads nothing more once it says so: the database detaches and the engine
            // ends while the report is laid out and written. A failed detach is as quiet as at
            // exit; the engine's end detaches what is left.
            std::thread detaching;
            struct Join {
                std::thread &thread;
                ~Join()
                {
                    if (thread.joinable())
                        thread.join();
                }
            } join{detaching};
            options.databaseDone = [&] {
                detaching = std::thread([&module] {
                    try {
                        module.detach();
                    } catch (...) {
                    }
                    tcecv::db::shutdownEngine();
                });
            };
            for (const QString &file : BatchReport::run(options, fiscalYear))
                printOut(file);
            if (detaching.joinable()) {
                detaching.join();
                // The file is on disk, the listing printed and the engine ended: tearing the
                // libraries down would only delay the exit.
                std::fflush(nullptr);
                std::_Exit(0);
            }
            return 0;
        }
        case BatchArguments::Command::All:
            return runAll(options, fiscalYear, args.outRaw);
        }
        return 0;
    } catch (const UsageError &e) {
        return usage(e.message());
#ifdef TCECV_REPORT_WITHOUT_WINDOWS
    } catch (const tcecv::frame::WindowRequired &) {
        formRequired = true; // the data module is gone: the database is detached
#endif
    } catch (const std::exception &e) {
        if (tcecv::report::Cancellation::requested())
            return interrupted();
        printErr(u"tcecv-report: "_s + translated(e));
        return 1;
    }
#ifdef TCECV_REPORT_WITHOUT_WINDOWS
    if (formRequired) {
        // The full program attaches again: this engine lets the database go first.
        tcecv::db::shutdownEngine();
        return handOver(argv);
    }
#endif
    return 0;
}
