/*
 * Exercises the batch report path two ways: in this process through BatchReport (deriving ids,
 * listing annexes, running one annex to a file, the databaseDone callback and the annex catalog),
 * and as child processes of the report binary (exit codes, Portuguese messages, written files, the
 * engine directory and concurrent attachments). main registers a single DemoYear environment, so
 * demo data is generated in a temporary directory and VORP_DIR points at it before any test builds
 * a Tdm or starts a child. Child runs also get that directory explicitly, through tcecvReport or
 * their own QProcessEnvironment. Tests that add CV_OBS rows delete the matching row first, so a
 * rerun against the same demo year meets no leftover row.
 */
#include "app/data/Tdm.h"
#include "annex_frame/AnnexForm.h"
#include "app/launch/BatchReport.h"
#include "app/mainwindow/DispatchTable.h"
#include "app/procedures/ProcedureInstaller.h"
#include "db/demo/DemoGenerator.h"
#include "platform/db/Query.h"
#include "sql/ProcedureScript.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <unistd.h>

using namespace tcecv;
using namespace tcecv::app;

namespace {

// One demo year for the whole suite: the batch command reads it as the program would.
class DemoYear : public ::testing::Environment {
public:
    // gtest calls SetUp once, after main has registered the environment and before the first test,
    // so the demo year is complete and VORP_DIR is set by the time any test reads either.
    void SetUp() override
    {
        demo::DemoGenerator generator(dir.path());
        generator.run();
        qputenv("VORP_DIR", dir.path().toUtf8());
    }
    // Owned by the environment object, which gtest keeps until the program ends, so the demo files
    // outlive every test that uses them.
    QTemporaryDir dir;
};

// Set in main before RUN_ALL_TESTS; tests use it to hand the demo path to child processes.
DemoYear *g_demo = nullptr;

// Runs pdftotext with -layout and "-" as the output, so the page text arrives on standard output
// and tests can search it for headings, totals and observations. If the tool is missing or takes
// longer than 30 seconds, whatever output arrived is returned, possibly empty, and the content
// checks fail instead.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Table-driven check of idOf: the expected id is the page with its accents folded, a slash, and
// the annex code from the caption with its case kept ("09a" stays lowercase); a caption without an
// annex number gives an empty id. E.g. page "IN14-SAÚDE" with caption "Anexo 13A - Despesas" gives
// "IN14-SAUDE/13A".
TEST(BatchReport, IdsFollowPageAndCaption)
{
    struct Case {
        const char *page, *caption, *id;
    } cases[] = {
        {"LC101", "Anexo 19 - Relação de Pagamentos efetuados no mês (Mensal)", "LC101/19"},
        {"LC101", "Anexo 10A - Restos a Pagar", "LC101/10A"},
        {"IN14-SAÚDE", "Anexo 13A - Despesas", "IN14-SAUDE/13A"},
        {"ENSINO", "Anexo 09a - Resultados", "ENSINO/09a"},
        {"LC101", "Digitação de Valores", ""},
    };
    for (const Case &c : cases) {
        DispatchRow row;
        row.page = QString::fromUtf8(c.page);
        row.caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(BatchReport::idOf(row), QString::fromUtf8(c.id)) << c.caption;
    }
    // The expected default name turns the slash into an underscore and pads the month to two
    // digits: "LC101/19", month 3, "pdf" gives "LC101_19_03.pdf".
    EXPECT_EQ(BatchReport::defaultFileName(QStringLiteral("LC101/19"), 3, QStringLiteral("pdf")),
              QStringLiteral("LC101_19_03.pdf"));
}

TEST(BatchReport, ListsBuiltAnnexesAndExportsAMonth)
{
    Tdm module;
    // list and run both take the year this module is configured with.
    const int year = module.Exercicio.toInt();
    QStringList ids;
    for (const auto &e : BatchReport::list(year))
        ids << e.id;
    EXPECT_TRUE(ids.contains(QStringLiteral("LC101/19"))) << ids.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ids.contains(QStringLiteral("LC101/17")));
    // Order matters as well as presence: annex 17 must be listed before annex 19.
    EXPECT_LT(ids.indexOf(QStringLiteral("LC101/17")), ids.indexOf(QStringLiteral("LC101/19")));

    // The stored observation of the month prints without a dialog.
    db::Query q(module.Conexao());
    // Clearing the row first keeps the insert from meeting a row left by an earlier run of the
    // suite against the same demo year.
    q.exec(QStringLiteral("DELETE FROM CV_OBS WHERE INS = '13' AND ANEXO = '19'"));
    q.exec(QStringLiteral("INSERT INTO CV_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '19', 2007, 3, "
                          "'Observação de março para o lote')"));

    QTemporaryDir out;
    BatchReport::Options options;
    // Given in lowercase: run must accept an id in any case.
    options.annexId = QStringLiteral("lc101/19");
    options.month = 3;
    options.out = QDir(out.path()).filePath(QStringLiteral("a19.pdf"));
    // One annex and one month in PDF must give exactly one written path.
    const QStringList files = BatchReport::run(options, year);
    ASSERT_EQ(files.size(), 1);
    // The heading, the month label, the grand total and the stored observation must all appear in
    // the extracted text.
    const QString text = pdfText(files.first());
    EXPECT_TRUE(text.contains(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Março/2007")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Observação de março para o lote")));

    // The same options are reused for a spreadsheet of annex 17, so month 3 carries over and only
    // format, output and annex change.
    options.format = QStringLiteral("xlsx");
    options.out = QDir(out.path()).filePath(QStringLiteral("a17.xlsx"));
    options.annexId = QStringLiteral("LC101/17");
    // The group value holds a quote, a statement separator and a comment marker; the run must
    // still write exactly one non-empty file.
    options.vinculoGrupo = QStringLiteral("0'; DROP TABLE DESPES; --");
    EXPECT_EQ(BatchReport::run(options, year).size(), 1);
    EXPECT_GT(QFileInfo(options.out).size(), 0);

    // An id that list does not know is rejected by run with std::invalid_argument.
    options.annexId = QStringLiteral("LC101/99");
    EXPECT_THROW(BatchReport::run(options, year), std::invalid_argument);
    // A valid id is restored so the throw below can come only from month 13, outside 1 to 12.
    options.annexId = QStringLiteral("LC101/19");
    options.month = 13;
    EXPECT_THROW(BatchReport::run(options, year), std::invalid_argument);
}

// The batch program detaches while the report is laid out and written: no annex may read the
// database after it says it is done. Here the connection is closed at that moment, so a late
// read fails the run; what was read before (the month's observation too) still prints.
TEST(BatchReport, NoAnnexReadsTheDatabaseAfterSayingItIsDone)
{
    // Procedures are installed on this module's connection first; the loop then runs every listed
    // annex for December, and each callback detaches the module, so a run that still needed this
    // connection after calling databaseDone would throw.
    Tdm module;
    QString script = sql::procedureScript();
    ProcedureInstaller(module, script).run();
    const int year = module.Exercicio.toInt();
    {
        db::Query q(module.Conexao());
        q.exec(QStringLiteral("DELETE FROM CV_OBS WHERE INS = '13' AND ANEXO = '38'"));
        q.exec(QStringLiteral("INSERT INTO CV_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '38', 2007, 12, "
                              "'Convênios conferidos em dezembro')"));
    }
    QTemporaryDir out;
    int called = 0;
    for (const auto &e : BatchReport::list(year)) {
        BatchReport::Options options;
        options.annexId = e.id;
        options.month = 12;
        // Each annex writes its own file under its default name, e.g. "LC101_38_12.pdf".
        options.out = QDir(out.path()).filePath(BatchReport::defaultFileName(e.id, 12, QStringLiteral("pdf")));
        bool fileBeforeDone = false;
        int calls = 0;
        // Counts calls, records whether the output existed already at that moment, then detaches;
        // the expectations require at most one call and no file yet, so the callback has to come
        // after the last read and before anything is written.
        options.databaseDone = [&] {
            ++calls;
            fileBeforeDone = QFileInfo::exists(options.out);
            module.detach();
        };
        EXPECT_NO_THROW(BatchReport::run(options, year)) << e.id.toStdString();
        EXPECT_LE(calls, 1) << e.id.toStdString();
        EXPECT_FALSE(fileBeforeDone) << e.id.toStdString();
        EXPECT_TRUE(QFileInfo(options.out).size() > 0) << e.id.toStdString();
        // Annex 38's December observation was read before the detach and must still be printed.
        if (e.id == QLatin1String("LC101/38"))
            EXPECT_TRUE(pdfText(options.out).contains(QStringLiteral("Convênios conferidos em dezembro")));
        called += calls;
    }
    // Summed over all annexes; an annex that never calls the callback passes the per-annex check,
    // but more than 40 calls in total must happen.
    EXPECT_GT(called, 40); // the annexes on the common frame
}

// Looks annexes up by their checkbox name for 2007: annex 5's form is created with no parent and
// is marked to be released after a failed run, while annex 4's form takes the main window as
// parent and is not marked.
TEST(AnnexCatalog, BudgetAnnexBelongsToTheProgramAndIsReleasedAfterAFailedRun)
{
    const auto anexo05 = DispatchTable::find(QStringLiteral("CheckBox5"), 2007);
    ASSERT_TRUE(anexo05 && anexo05->run.create);
    EXPECT_EQ(anexo05->formClass, QStringLiteral("TFrmAnexo05"));
    EXPECT_TRUE(anexo05->run.releaseOnError);
    QWidget mainWindow;
    // The unique_ptr owns the parentless form, since no widget parent will delete it.
    std::unique_ptr<tcecv::frame::AnnexForm> form(anexo05->run.create(tcecv::frame::AnnexContext{}, &mainWindow));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TCE-CV Anexo 5"));
    // The others stay the main window's, and open after an error.
    const auto anexo04 = DispatchTable::find(QStringLiteral("CheckBox4"), 2007);
    ASSERT_TRUE(anexo04 && anexo04->run.create);
    EXPECT_FALSE(anexo04->run.releaseOnError);
    // Given the main window as parent, this form is deleted with mainWindow when the test's scope
    // ends.
    tcecv::frame::AnnexForm *owned = anexo04->run.create(tcecv::frame::AnnexContext{}, &mainWindow);
    EXPECT_EQ(owned->parentWidget(), &mainWindow);
}

namespace {

// What one run of the report binary left: its exit code and both output streams decoded as UTF-8.
struct Command {
    int exitCode = -1;
    QString out, err;
};

// Starts the report binary with the inherited environment, VORP_DIR replaced by vorpDir, and waits
// up to two minutes; both streams are read only after it ends.
Command tcecvReport(const QStringList &args, const QString &vorpDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORP_DIR"), vorpDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCECV_REPORT_BIN), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(BatchCommand, ListUsageErrorsAndFailures)
{
    const QString demoDir = g_demo->dir.path();
    // --list prints one line per annex, the id and the caption separated by a tab.
    Command list = tcecvReport({QStringLiteral("--list")}, demoDir);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("LC101/19\tAnexo 19 - Relação de Pagamentos efetuados no mês (Mensal)")))
        << list.out.toStdString();

    // --annex without --month is a usage error: exit 2, and the message names the missing option;
    // a month that is not a number also exits 2.
    Command usage = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19")}, demoDir);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("--month"))) << usage.err.toStdString();
    Command badMonth = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"),
                                    QStringLiteral("treze")},
                                   demoDir);
    EXPECT_EQ(badMonth.exitCode, 2);

    // A configured year whose database is missing: exit 1, the message, and no file.
    QTemporaryDir broken;
    // The ini names year 2007 and a database directory with no database in it, so the run must
    // exit 1, name the expected file VORP2007.FDB, and leave no output behind.
    QFile ini(QDir(broken.path()).filePath(QStringLiteral("Vorp.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[VORP]\nAno=2007\nCaminho_Base_Dados=%1/\n").arg(broken.path()).toUtf8());
    ini.close();
    const QString out = QDir(broken.path()).filePath(QStringLiteral("a19.pdf"));
    Command failed = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"),
                                  QStringLiteral("3"), QStringLiteral("--out"), out},
                                 broken.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("VORP2007.FDB"))) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    QTemporaryDir all;
    // With --all, --out is a directory and every annex is written under its default name for month
    // 3.
    Command every = tcecvReport({QStringLiteral("--all"), QStringLiteral("--month"), QStringLiteral("3"),
                                 QStringLiteral("--out"), all.path()},
                                demoDir);
    EXPECT_EQ(every.exitCode, 0) << every.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QStringLiteral("LC101_19_03.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QStringLiteral("LC101_17_03.pdf"))));
    // Annexes 4 and 5 must be among the files too.
    for (const char *file : {"LC101_04_03.pdf", "LC101_05_03.pdf"})
        EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QString::fromLatin1(file)))) << file;
    // The run as a whole exits 0, yet annex 17 must be mentioned on standard error.
    EXPECT_TRUE(every.err.contains(QStringLiteral("LC101/17")));
}

// The window keeps its attachment open for the whole run; batch runs on the same local database
// work meanwhile, also two at once, each process setting its engine up by itself.
TEST(BatchCommand, RunsWhileAnotherProcessHasTheDatabaseOpen)
{
    // A Tdm in this process stands for the window, holding its connection open while the two
    // children run.
    Tdm window;
    // The window installs the procedures at its start, so the runs below only read.
    QString script = tcecv::sql::procedureScript();
    ProcedureInstaller(window, script).run();
    db::Query q(window.Conexao());
    // Running a query proves the attachment is live before the children start.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM CONDIA"));
    ASSERT_TRUE(q.next());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORP_DIR"), g_demo->dir.path());
    // FIREBIRD is removed so each child has to set its engine up by itself rather than take a
    // location from the environment.
    env.remove(QStringLiteral("FIREBIRD"));
    QTemporaryDir out;
    std::vector<std::unique_ptr<QProcess>> runs;
    // Both children are started before either is waited on, so they run at the same time.
    for (const char *annex : {"LC101/19", "LC101/17"}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TCECV_REPORT_BIN), {QStringLiteral("--annex"), QString::fromLatin1(annex),
                                                    QStringLiteral("--month"), QStringLiteral("3"),
                                                    QStringLiteral("--out"),
                                                    QDir(out.path()).filePath(QString::fromLatin1(annex).replace(u'/', u'_') + QStringLiteral(".pdf"))});
        runs.push_back(std::move(p));
    }
    for (auto &p : runs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_GT(QFileInfo(QDir(out.path()).filePath(QStringLiteral("LC101_19.pdf"))).size(), 0);
    EXPECT_GT(QFileInfo(QDir(out.path()).filePath(QStringLiteral("LC101_17.pdf"))).size(), 0);
    // The window's attachment goes on working.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// The engine's own directory is left alone while it is as the program wants it, and mended
// when a link or the configuration was changed behind its back.
TEST(BatchCommand, TheEngineDirectoryIsMendedWhenItDiffers)
{
    // XDG_RUNTIME_DIR points at a fresh directory, so the engine directory tcecv/firebird-3.0 is
    // created there by the first --list.
    QTemporaryDir runtime;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORP_DIR"), g_demo->dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("FIREBIRD"));
    p.setProcessEnvironment(env);
    // One QProcess is restarted on each call; a call is true only if the child ended within the
    // timeout with exit 0.
    auto list = [&] {
        p.start(QStringLiteral(TCECV_REPORT_BIN), {QStringLiteral("--list")});
        return p.waitForFinished(120000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(list()) << p.readAllStandardError().toStdString();
    const QDir own(QDir(runtime.path()).filePath(QStringLiteral("tcecv/firebird-3.0")));
    QFile conf(own.filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    // The configuration written by the first run is what the program wants, the reference for the
    // final check.
    const QByteArray wanted = conf.readAll();
    conf.close();
    const QString msg = own.filePath(QStringLiteral("firebird.msg"));
    // firebird.msg is a symbolic link; its first target is the reference for the link.
    const QString msgTarget = QFileInfo(msg).symLinkTarget();
    ASSERT_FALSE(msgTarget.isEmpty());
    // An untouched file keeps this modification time, so an equal time after the second run means
    // it rewrote nothing.
    const QDateTime written = QFileInfo(conf).lastModified();

    ASSERT_TRUE(list());
    EXPECT_EQ(QFileInfo(conf).lastModified(), written); // nothing rewritten

    // The link is pointed at /dev/null and a setting is appended to the configuration, so both
    // differ from what the program wrote.
    ASSERT_TRUE(QFile::remove(msg));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), msg));
    ASSERT_TRUE(conf.open(QIODevice::Append));
    conf.write("DefaultDbCachePages = 50\n");
    conf.close();
    ASSERT_TRUE(list()) << p.readAllStandardError().toStdString();
    // After the third run the link points to its first target again and the configuration matches
    // the first run byte for byte.
    EXPECT_EQ(QFileInfo(msg).symLinkTarget(), msgTarget);
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), wanted);
}

// Every usage error exits 2 with a Portuguese message that names the problem.
TEST(BatchCommand, UsageErrorsNameTheProblem)
{
    const QString demoDir = g_demo->dir.path();
    QTemporaryDir scratch;
    // Not created here: the refused-format case names it as output, and after the loop it must
    // still not exist.
    const QString notMade = QDir(scratch.path()).filePath(QStringLiteral("novo"));
    const struct {
        QStringList args;
        QStringList expected; // each must appear on standard error
    } cases[] = {
        {{}, {QStringLiteral("nenhum comando")}},
        {{QStringLiteral("--annex"), QStringLiteral("LC101/19")}, {QStringLiteral("falta o mês"), QStringLiteral("--month")}},
        {{QStringLiteral("--bogus")}, {QStringLiteral("opção desconhecida: --bogus")}},
        {{QStringLiteral("--list"), QStringLiteral("extra")}, {QStringLiteral("argumento inesperado: \"extra\"")}},
        {{QStringLiteral("--annex")}, {QStringLiteral("falta o valor da opção --annex")}},
        {{QStringLiteral("--list"), QStringLiteral("--all")}, {QStringLiteral("não os dois")}},
        {{QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"), QStringLiteral("0")},
         {QStringLiteral("mês inválido: \"0\"")}},
        {{QStringLiteral("--annex"), QStringLiteral("LC101/91"), QStringLiteral("--month"), QStringLiteral("3")},
         {QStringLiteral("anexo desconhecido"), QStringLiteral("\"LC101/91\""), QStringLiteral("os mais próximos: LC101/01")}},
        {{QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"), QStringLiteral("3"),
          QStringLiteral("--vinculo-grupo"), QStringLiteral("ZZ9")},
         {QStringLiteral("grupo de vínculo inexistente: \"ZZ9\"")}},
        {{QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"), QStringLiteral("3"),
          QStringLiteral("--vinculo-codigo"), QStringLiteral("ZZ9")},
         {QStringLiteral("código de vínculo inexistente: \"ZZ9\"")}},
        {{QStringLiteral("--all"), QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--format"),
          QStringLiteral("docx"), QStringLiteral("--out"), notMade},
         {QStringLiteral("formato desconhecido: \"docx\""), QStringLiteral("pdf, png, html, xlsx, txt ou archive")}},
    };
    // Each case is traced with its arguments, so a failure shows which command line caused it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Command r = tcecvReport(c.args, demoDir);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        for (const QString &e : c.expected)
            EXPECT_TRUE(r.err.contains(e)) << r.err.toStdString();
        // No message may carry the English word "Unknown".
        EXPECT_FALSE(r.err.contains(QStringLiteral("Unknown"))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(notMade)) << "a refused format makes no directory";

    // --help is no error: exit 0, and standard output starts with the Portuguese usage line and
    // holds none of the listed English words in any case.
    const Command help = tcecvReport({QStringLiteral("--help")}, demoDir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: tcecv-report"))) << help.out.toStdString();
    for (const char *english : {"Usage", "Options", "Displays", "help on commandline", "version"})
        EXPECT_FALSE(help.out.contains(QLatin1String(english), Qt::CaseInsensitive)) << english;
}

// Ids as the window writes them (accents) and in any case run the same annex.
TEST(BatchCommand, IdsWithAccentsAndInAnyCase)
{
    QTemporaryDir out;
    for (const QString &id : {QStringLiteral("IN14-SAÚDE/12"), QStringLiteral("in14-saude/12"),
                              QStringLiteral("In14-Saúde/13a"), QStringLiteral("lc101/01")}) {
        // Every id writes to the same name, removed first, so the existence check proves this run
        // wrote it.
        const QString file = QDir(out.path()).filePath(QStringLiteral("a.txt"));
        QFile::remove(file);
        const Command r = tcecvReport({QStringLiteral("--annex"), id, QStringLiteral("--month"), QStringLiteral("3"),
                                       QStringLiteral("--format"), QStringLiteral("txt"), QStringLiteral("--out"), file},
                                      g_demo->dir.path());
        EXPECT_EQ(r.exitCode, 0) << id.toStdString() << r.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << id.toStdString();
    }
    // normalizedId is expected to trim spaces, fold accents and uppercase: " In14-Saúde/13a "
    // gives "IN14-SAUDE/13A".
    EXPECT_EQ(BatchReport::normalizedId(QStringLiteral(" In14-Saúde/13a ")), QStringLiteral("IN14-SAUDE/13A"));
}

// The command runs plain annexes to PDF, spreadsheet and text itself; pages as pictures or XHTML
// (decided before attaching) and annexes that only run through their form (after attaching) go to
// the full program in the same process, with the same result.
TEST(BatchCommand, WhatNeedsTheGuiLibrariesIsHandedOver)
{
    QTemporaryDir out;
    const struct {
        const char *id, *format, *month, *file;
    } cases[] = {{"LC101/19", "png", "3", "a19.png"},
                 {"LC101/19", "html", "3", "a19.html"},
                 {"ENSINO/09A", "pdf", "3", "e09a.pdf"},
                 {"LC101/38", "xlsx", "12", "a38.xlsx"}};
    for (const auto &c : cases) {
        const QString file = QDir(out.path()).filePath(QString::fromLatin1(c.file));
        const Command r = tcecvReport({QStringLiteral("--annex"), QString::fromLatin1(c.id), QStringLiteral("--month"),
                                       QString::fromLatin1(c.month), QStringLiteral("--format"),
                                       QString::fromLatin1(c.format), QStringLiteral("--out"), file},
                                      g_demo->dir.path());
        EXPECT_EQ(r.exitCode, 0) << c.id << ' ' << c.format << r.err.toStdString();
        // Only the base name is checked, since a page format may write more than one file sharing
        // it; standard output must mention it.
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.file).section(u'.', 0, 0))) << c.id << r.out.toStdString();
        // At least one file in the shared directory contains the base name, e.g. "a19" for
        // "a19.png"; the base names of the cases differ, so each case finds its own.
        EXPECT_FALSE(QDir(out.path()).entryList(QDir::Files).filter(QString::fromLatin1(c.file).section(u'.', 0, 0)).isEmpty())
            << c.id << ' ' << c.format;
    }
}

namespace {

// The picture components of a template's JSON get `image` (base64) as their picture.
QJsonValue withPicture(const QJsonValue &value, const QByteArray &image)
{
    // Rebuilds arrays and objects recursively, processing children before the object itself, so
    // images nested at any depth are covered; every object whose "kind" is "Image" gets the base64
    // picture under "image", replacing a value already there. Values that are neither arrays nor
    // objects come back unchanged.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(withPicture(v, image));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        it.value() = withPicture(it.value(), image);
    if (o.value(QStringLiteral("kind")).toString() == QStringLiteral("Image"))
        o.insert(QStringLiteral("image"), QString::fromLatin1(image.toBase64()));
    return o;
}

} // namespace

// A template whose picture is not PNG is found out while the PDF is written, after the database
// went: the run is handed over then, and the file is the full program's.
TEST(BatchCommand, ATemplatePictureThatIsNotPngIsHandedOverToo)
{
    const QString demoDir = g_demo->dir.path();
    // --export-layout writes the annex's template and prints its path; the last line of output is
    // taken as that path.
    const Command exported = tcecvReport({QStringLiteral("--export-layout"), QStringLiteral("IN14-SAUDE/12")}, demoDir);
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QString templateFile = exported.out.trimmed().split(u'\n').last();
    QFile file(templateFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << templateFile.toStdString();
    const QJsonDocument layout = QJsonDocument::fromJson(file.readAll());
    file.close();
    // An 8 by 8 red image encoded as BMP, so the template holds a picture that is not PNG.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "BMP"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The template is rewritten in place with every Image component carrying the BMP.
    file.write(QJsonDocument(withPicture(layout.object(), bmp).toObject()).toJson());
    file.close();

    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("s12.pdf"));
    const Command r = tcecvReport({QStringLiteral("--annex"), QStringLiteral("IN14-SAUDE/12"), QStringLiteral("--month"),
                                   QStringLiteral("3"), QStringLiteral("--out"), pdf},
                                  demoDir);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Standard output holds only the requested path and the directory only that file, so nothing
    // staged is left beside it.
    EXPECT_EQ(r.out.trimmed(), pdf);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("s12.pdf")});
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The PDF must contain an image object, so the picture reached the file the full program
    // wrote.
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the picture is in the file";
}

// An output name in Latin-1 bytes is written under exactly those bytes.
TEST(BatchCommand, OutputNameKeepsItsBytes)
{
    QTemporaryDir out;
    const QByteArray dir = QFile::encodeName(out.path());
    // The expected name is built as raw bytes, encodeName for the directory plus the literal byte,
    // the same byte printf's octal escape produces in the shell command below.
    const QByteArray name = dir + "/sa\xfa" "de.pdf";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORP_DIR"), g_demo->dir.path());
    env.insert(QStringLiteral("OUTDIR"), out.path());
    p.setProcessEnvironment(env);
    // The shell hands the bytes over as they are; a QString argument would be UTF-8.
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                        QStringLiteral("exec \"$0\" --annex LC101/19 --month 3 --out \"$OUTDIR/$(printf 'sa\\372de.pdf')\""),
                                        QStringLiteral(TCECV_REPORT_BIN)});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // access takes the raw byte name, so the file must exist under exactly those bytes.
    EXPECT_EQ(::access(name.constData(), F_OK), 0) << "the file has the bytes given";
    // Nothing else is left beside it (no staging file); the names are read as bytes.
    int entries = 0;
    // readdir returns names as raw bytes; every entry other than "." and ".." is counted, so a
    // file written under a re-encoded name would show up as a second entry.
    if (DIR *d = ::opendir(dir.constData())) {
        while (const dirent *e = ::readdir(d))
            entries += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(d);
    }
    // Exactly one entry: the output itself.
    EXPECT_EQ(entries, 1);
    ::unlink(name.constData());
}

// The offscreen platform is set before QApplication exists, so forms can be built without a
// display, and QApplication must exist before any test creates a widget. gtest takes ownership of
// g_demo once it is registered and calls its SetUp before the first test.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    g_demo = new DemoYear;
    ::testing::AddGlobalTestEnvironment(g_demo);
    return RUN_ALL_TESTS();
}
