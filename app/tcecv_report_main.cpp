// Batch export of annexes: the program's configuration and code without its window.
#include "app/config/ConfigError.h"
#include "app/data/Tdm.h"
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
#include <QDir>
#include <QCommandLineParser>
#include <QApplication>
#include <cstdio>
#include <stdexcept>

using namespace tcecv::app;

namespace {

// The Portuguese text the program would show for the error.
QString translated(const std::exception &e)
{
    const QString message = ErrorHandler::messageOf(e);
    const QString text = TRADUZ_ERRO(message).text;
    return text.isEmpty() ? message : text;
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
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tcecv-report"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Exporta anexos do TCE-CV sem abrir a janela."));
    parser.addHelpOption();
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("Lista os anexos disponíveis."));
    const QCommandLineOption annexOpt(QStringLiteral("annex"), QStringLiteral("Anexo, por exemplo LC101/19."),
                                      QStringLiteral("ID"));
    const QCommandLineOption monthOpt(QStringLiteral("month"), QStringLiteral("Mês de referência (1 a 12)."),
                                      QStringLiteral("M"));
    const QCommandLineOption formatOpt(QStringLiteral("format"),
                                       QStringLiteral("pdf, png, html, xlsx, txt ou archive (padrão: pdf)."),
                                       QStringLiteral("FORMAT"), QStringLiteral("pdf"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Arquivo de saída."), QStringLiteral("PATH"));
    const QCommandLineOption grupoOpt(QStringLiteral("vinculo-grupo"), QStringLiteral("Grupo de vínculo."),
                                      QStringLiteral("G"));
    const QCommandLineOption codigoOpt(QStringLiteral("vinculo-codigo"), QStringLiteral("Código de vínculo."),
                                       QStringLiteral("C"));
    const QCommandLineOption allOpt(QStringLiteral("all"),
                                    QStringLiteral("Todos os anexos com formulário (--out é o diretório)."));
    const QCommandLineOption reservaOpt(QStringLiteral("sem-reserva"),
                                        QStringLiteral("Empenhos de reserva não entram nos anexos."));
    const QCommandLineOption exportLayoutOpt(
        QStringLiteral("export-layout"),
        QStringLiteral("Grava o layout inicial do anexo como seu modelo (.RTM) no diretório de modelos."),
        QStringLiteral("ID"));
    const QCommandLineOption restoreLayoutOpt(
        QStringLiteral("restore-layout"),
        QStringLiteral("Apaga o modelo do anexo: o layout inicial volta a ser impresso."), QStringLiteral("ID"));
    parser.addOptions({listOpt, allOpt, annexOpt, monthOpt, formatOpt, outOpt, grupoOpt, codigoOpt, reservaOpt,
                       exportLayoutOpt, restoreLayoutOpt});
    parser.process(app);

    ConsoleDialogs console;
    setAppDialogs(&console);
    try {
        Tdm module;
        const int fiscalYear = module.Exercicio.left(4).toInt();
        // The same start-up as the program: its procedures are installed when missing.
        QString script = tcecv::sql::procedureScript();
        ProcedureInstaller(module, script).run();
        if (parser.isSet(listOpt)) {
            for (const auto &entry : BatchReport::list(fiscalYear))
                std::printf("%s\t%s\n", qPrintable(entry.id), entry.caption.toUtf8().constData());
            return 0;
        }
        if (parser.isSet(exportLayoutOpt) && parser.isSet(restoreLayoutOpt))
            throw std::invalid_argument("informe --export-layout ou --restore-layout, não os dois");
        if (parser.isSet(exportLayoutOpt)) {
            std::printf("%s\n", qPrintable(BatchLayout::exportLayout(parser.value(exportLayoutOpt), fiscalYear)));
            return 0;
        }
        if (parser.isSet(restoreLayoutOpt)) {
            const QString deleted = BatchLayout::restoreLayout(parser.value(restoreLayoutOpt), fiscalYear);
            if (!deleted.isEmpty())
                std::printf("%s\n", qPrintable(deleted));
            return 0;
        }
        if ((!parser.isSet(annexOpt) && !parser.isSet(allOpt)) || !parser.isSet(monthOpt)) {
            std::fprintf(stderr, "tcecv-report: informe --list, --annex ID --month M, --all --month M --out DIR, --export-layout ID ou --restore-layout ID.\n\n%s",
                         parser.helpText().toUtf8().constData());
            return 2;
        }
        BatchReport::Options options;
        options.annexId = parser.value(annexOpt);
        bool monthOk = false;
        options.month = parser.value(monthOpt).toInt(&monthOk);
        if (!monthOk)
            options.month = 0;
        options.format = parser.value(formatOpt);
        options.out = parser.value(outOpt);
        options.vinculoGrupo = parser.value(grupoOpt);
        options.vinculoCodigo = parser.value(codigoOpt);
        options.semReserva = parser.isSet(reservaOpt);
        if (!parser.isSet(allOpt)) {
            for (const QString &file : BatchReport::run(options, fiscalYear))
                std::printf("%s\n", qPrintable(file));
            return 0;
        }
        const QString dir = options.out.isEmpty() ? QStringLiteral(".") : options.out;
        QDir().mkpath(dir);
        int failures = 0;
        for (const auto &entry : BatchReport::list(fiscalYear)) {
            options.annexId = entry.id;
            options.out = QDir(dir).filePath(BatchReport::defaultFileName(entry.id, options.month, options.format));
            std::fprintf(stderr, "%s ...\n", qPrintable(entry.id));
            try {
                for (const QString &file : BatchReport::run(options, fiscalYear))
                    std::printf("%s\n", qPrintable(file));
            } catch (const std::invalid_argument &) {
                throw;
            } catch (const std::exception &e) {
                if (tcecv::report::Cancellation::requested())
                    throw;
                ++failures;
                std::fprintf(stderr, "%s: %s\n", qPrintable(entry.id), translated(e).toUtf8().constData());
            }
        }
        return failures ? 1 : 0;
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "tcecv-report: %s\n\n%s", e.what(), parser.helpText().toUtf8().constData());
        return 2;
    } catch (const std::exception &e) {
        if (tcecv::report::Cancellation::requested())
            return interrupted();
        std::fprintf(stderr, "tcecv-report: %s\n", translated(e).toUtf8().constData());
        return 1;
    }
}
