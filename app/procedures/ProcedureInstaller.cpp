#include "ProcedureInstaller.h"
#include "app/data/Tdm.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "platform/db/DbError.h"
#include "annex_frame/BackgroundWork.h"
#include "platform/db/ScriptRunner.h"
#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <functional>

namespace tcecv::app {

using tcecv::db::Connection;
using tcecv::db::Query;
using tcecv::db::Transaction;

// The date moves with every change of a procedure body in the script (a second change on the
// same day adds "-2", "-3"...): a database only receives new bodies when none of its SPX_CV
// procedures carries this exact text.
QString ProcedureInstaller::marker()
{
    return QStringLiteral("ULTIMA ATUALIZACAO: 13.12.2026-2");
}

QString ProcedureInstaller::downloadAddress()
{
    return QStringLiteral("https://firebirdsql.org/en/server-packages/");
}

ProcedureInstaller::ProcedureInstaller(Tdm &module, QString &script) : m_module(module), m_script(script) {}

bool ProcedureInstaller::installationNeeded()
{
    Query &qrAtualiza = m_module.qrAtualiza();
    qrAtualiza.close();
    qrAtualiza.exec(QStringLiteral("SELECT * FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME LIKE 'SPX_CV%' AND "
                                   "RDB$DESCRIPTION = '%1'")
                        .arg(marker()));
    const bool found = qrAtualiza.next();
    qrAtualiza.close();
    return !found;
}

namespace {

// The installation may run on a worker thread; its messages are always shown by the window's.
void onWindowThread(const std::function<void()> &show)
{
    if (!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread())
        show();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::BlockingQueuedConnection);
}

constexpr long kReadOnlyDatabase = 335544765; // isc_read_only_database

// The procedures cannot be written, but the reports only read: the run goes on, and the
// annexes that need a procedure the database lacks say so when they run.
void tellReadOnly(const QString &database)
{
    onWindowThread([&] { appDialogs().warning(
        QStringLiteral("Atenção"),
        QStringLiteral("O banco de dados \"%1\" está em modo somente leitura: os procedimentos deste programa "
                       "(%2) não puderam ser instalados nele.\n\nOs relatórios podem ser gerados, mas os anexos que "
                       "usam esses procedimentos podem falhar ou usar uma versão anterior deles. Para instalá-los, "
                       "coloque o banco de dados em modo de leitura e gravação e abra o programa novamente.")
            .arg(database, ProcedureInstaller::marker())); });
}

} // namespace

bool ProcedureInstaller::run()
{
    if (m_script.isEmpty() || !installationNeeded())
        return false;
    install();
    return true;
}

bool ProcedureInstaller::runInBackground(QWidget *window)
{
    bool ran = false;
    tcecv::frame::BackgroundWork::Options options;
    options.title = QStringLiteral("TCE-CV");
    options.firstStage = QStringLiteral("Verificando os procedimentos do programa no banco de dados");
    options.cancellable = false;
    tcecv::frame::BackgroundWork::run(window, nullptr, options, [&](tcecv::frame::AnnexProgress &progress) {
        if (m_script.isEmpty() || !installationNeeded())
            return;
        progress.stage(QStringLiteral("Instalando os procedimentos do programa no banco de dados"));
        install();
        ran = true;
    });
    return ran;
}

void ProcedureInstaller::install()
{
    tcecv::db::ConnectionParams params;
    m_module.CRTemp_ConexaoBeforeConnect(params);
    m_module.disconnect();

    Connection DB;
    bool reconnected = false;
    auto finish = [&] {
        if (reconnected)
            return;
        reconnected = true;
        if (DB.isOpen())
            DB.close();
        m_script.clear();
        m_module.ensureConnected();
    };
    try {
        DB.open(params);
        if (DB.isReadOnly()) {
            tellReadOnly(params.database);
            finish();
            return;
        }
        Transaction IBTransaction2(DB, {Transaction::Isolation::ReadCommitted, true, false, false});
        IBTransaction2.start();
        try {
            tcecv::db::ScriptRunner::run(DB, m_script, &IBTransaction2);
            // The system table cannot be updated on current servers: the description is set
            // through COMMENT ON, in the same transaction so nothing waits on uncommitted DDL.
            QStringList names;
            {
                Query list(DB, &IBTransaction2);
                list.exec(QStringLiteral(
                    "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME LIKE 'SPX_CV%'"));
                while (list.next())
                    names << list.value(0).toString();
            }
            for (const QString &name : std::as_const(names)) {
                Query comment(DB, &IBTransaction2);
                comment.prepare(QStringLiteral("COMMENT ON PROCEDURE %1 IS '%2'").arg(name, marker()), false);
                comment.exec();
            }
        } catch (const std::exception &e) {
            if (const auto *db = dynamic_cast<const tcecv::db::DbError *>(&e); db && db->gdsCode() == kReadOnlyDatabase) {
                tellReadOnly(params.database);
            } else {
                const QString detail = ErrorHandler::messageOf(e);
                onWindowThread([&] {
                    appDialogs().information(QStringLiteral("TCE-CV"), QStringLiteral("O seguinte erro ocorreu:") + detail);
                    appDialogs().information(
                        QStringLiteral("TCE-CV"),
                        QStringLiteral("O erro pode ter ocorrido por você estar utilizando uma versão anterior a versão 1.5 "
                                       "do firebird! faça o download da versão atualizada do firebird no site \"") +
                            downloadAddress() + QStringLiteral("\" "));
                });
            }
        }
        if (IBTransaction2.isActive())
            IBTransaction2.commit();
        finish();
    } catch (...) {
        finish();
        throw;
    }
}

} // namespace tcecv::app
