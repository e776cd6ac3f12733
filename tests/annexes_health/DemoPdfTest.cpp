/*
 * Writes each of three health annex reports for one month to a PDF file so the layout can be
 * inspected by eye rather than checked in detail. It reads the demo database, the output directory
 * and the month from the environment, and makes sure the stored procedures exist. It then shares
 * one launch context, set for PDF file output, across all three forms. Each form is created from
 * that context, given the month through Tag and run through its print button; the test only
 * expects some exported file and prints the page count.
 */
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/ReportConventions.h"
#include "annexes/health/Saude12_2005.h"
#include "annexes/health/Saude13_2005A.h"
#include "annexes/health/Saude13_2005.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/TestDatabase.h"
#include <QDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <memory>

// Writes the three reports of a demo month to PDF for a look by eye. Runs only when
// TCECV_HEALTH_DEMO_DB names a demo database; TCECV_HEALTH_PDF_DIR is where the files go.
TEST(HealthDemoPdf, WritesTheThreeReports)
{
    const QString database = qEnvironmentVariable("TCECV_HEALTH_DEMO_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "TCECV_HEALTH_DEMO_DB not set";
    const QString out = qEnvironmentVariable("TCECV_HEALTH_PDF_DIR", QDir::tempPath());
    // qEnvironmentVariableIntValue yields 0 both when the variable is unset and when it is not a
    // number, so either case falls back to month 3.
    const int month = qEnvironmentVariableIntValue("TCECV_HEALTH_MONTH") ? qEnvironmentVariableIntValue("TCECV_HEALTH_MONTH") : 3;

    tcecv::db::ConnectionParams params;
    params.database = database;
    params.user = tcecv::testing::TestDatabase::user();
    params.password = tcecv::testing::TestDatabase::password();
    tcecv::db::Connection connection;
    connection.open(params);
    {
        // The program installs its procedures at start; this run stands in for that.
        tcecv::db::Query q(connection);
        // Counts procedures named CVS in the server's system table of procedures; a count above
        // zero is taken to mean the procedure script was already installed.
        q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'CVS'"));
        const bool installed = q.next() && q.value(0).toInt() > 0;
        // The query is closed before the script runs and commits on the same connection.
        q.close();
        if (!installed) {
            tcecv::db::ScriptRunner::run(connection, tcecv::sql::procedureScript());
            connection.commit();
        }
    }

    // The observation block reads its text from this in-memory pipeline, which has one OBS field
    // and one row.
    tcecv::report::MemoryPipeline observation(tcecv::frame::kObservationPipeline, {QStringLiteral("OBS")});
    observation.addRow({QStringLiteral("Observação de teste: uma linha de texto para conferir o bloco final.")});
    tcecv::frame::AnnexContext context;
    context.connection = &connection;
    context.meses = tcecv::frame::MESES();
    context.observation = &observation;
    context.output = tcecv::frame::AnnexContext::Output::File;
    context.exportFormat = tcecv::report::FileFormat::Pdf;

    const struct {
        const char *file;
        std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> create;
    } annexes[] = {
        {"anexo12.pdf", [](const auto &c) { return std::make_unique<tcecv::annexes::TFrmSaude12_2005>(c); }},
        {"anexo13.pdf", [](const auto &c) { return std::make_unique<tcecv::annexes::TFrmSaude13_2005>(c); }},
        {"anexo13A.pdf", [](const auto &c) { return std::make_unique<tcecv::annexes::TFrmSaude13_2005A>(c); }},
    };
    for (const auto &a : annexes) {
        // Set before the form is created, so the form built from this context exports to this
        // annex's own file and not the previous annex's.
        context.exportPath = QDir(out).filePath(QString::fromLatin1(a.file));
        auto form = a.create(context);
        // The month travels in Tag and is set before the print button is pressed.
        form->Tag = month;
        form->SpeedButton1Click();
        EXPECT_FALSE(form->exportedFiles().isEmpty()) << a.file;
        std::printf("%s: %d page(s)\n", a.file, form->lastDocument().pageCount());
    }
}
