/*
 * Checks where the batch report may write and what survives an interrupted run: OutputGuard on its
 * own, refusal to overwrite the open demo database, and runs of the report and window binaries
 * stopped by signals. The interrupt cases set TCECV_TEST_PAUSE to "phase:marker" so the child
 * holds at the chosen point and creates the marker file; the test waits for it, sends the signal,
 * then checks the exit status and that the seeded files are unchanged with nothing added beside
 * them. Children inherit VORP_DIR from the test process, which demoDir also reads.
 */
#include "app/launch/OutputGuard.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tcecv::app;

namespace {

// Creates the parent directories first, so a path several levels deep can be seeded in one call.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "<missing>" equals no expected content, so a vanished file fails the comparison instead of
// matching empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Read from the environment this test process was started with; nothing in this file sets it.
QString demoDir()
{
    return QString::fromUtf8(qgetenv("VORP_DIR"));
}

QString demoDatabase()
{
    return QDir(demoDir()).filePath(QStringLiteral("ARQ2007/VORP2007.FDB"));
}

// Polls every 20 ms until condition holds or ms has passed; the default 60000 allows 3000 checks.
// Returns whether the condition held.
bool waitFor(const std::function<bool()> &condition, int ms = 60000)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

TEST(OutputGuard, RefusesTheDatabaseTheStoresAndTheTemplatesHoweverNamed)
{
    QTemporaryDir rootDir, elsewhere;
    const QString root = rootDir.path() + QLatin1Char('/');
    const QString database = root + QStringLiteral("ARQ2007/VORP2007.FDB");
    writeFile(database, "banco");
    writeFile(root + QStringLiteral("ARQ2007/CVIN14.XML"), "valores");
    writeFile(root + QStringLiteral("RTM/TCE_CV_05.RTM"), "{}");
    // A symbolic link and a hard link to the database, outside the root and with a pdf suffix, so
    // only resolving the file itself can find them.
    ASSERT_TRUE(QFile::link(database, elsewhere.filePath(QStringLiteral("atalho.pdf"))));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(),
                     QFile::encodeName(elsewhere.filePath(QStringLiteral("copia.pdf"))).constData()),
              0);
    // refusal returns an empty string for an allowed path and a message otherwise.
    const OutputGuard guard({root}, root + QStringLiteral("RTM/"), database);

    // Refused: the database however spelled, cased or linked, anything under ARQ2007 or a new
    // ARQ2008 directory, and templates under RTM in any case; allowed: a PDF in RTM or another
    // directory, one at the root, and a file elsewhere that only shares the database's name.
    const struct {
        QString path;
        bool refused;
    } cases[] = {
        {database, true},
        {root + QStringLiteral("ARQ2007/../ARQ2007/./VORP2007.FDB"), true},
        {root + QStringLiteral("arq2007/vorp2007.fdb"), true},
        {elsewhere.filePath(QStringLiteral("atalho.pdf")), true}, // symbolic link
        {elsewhere.filePath(QStringLiteral("copia.pdf")), true},  // hard link
        {root + QStringLiteral("ARQ2007/CVIN14.XML"), true},
        {root + QStringLiteral("ARQ2007/anexo.pdf"), true},
        {root + QStringLiteral("ARQ2008/novo/anexo.pdf"), true},
        {root + QStringLiteral("RTM/TCE_CV_05.RTM"), true},
        {root + QStringLiteral("rtm/novo.rtm"), true},
        {root + QStringLiteral("RTM/anexo.pdf"), false},
        {root + QStringLiteral("ARQUIVOS/anexo.pdf"), false},
        {root + QStringLiteral("anexo.pdf"), false},
        {elsewhere.filePath(QStringLiteral("VORP2007.FDB")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!guard.refusal(c.path).isEmpty(), c.refused) << c.path.toStdString();

    const QString cwd = QDir::currentPath();
    // Relative paths resolve against the current directory: inside ARQ2007 a bare name and a path
    // going up and back both hit refused places; the old directory is restored before the next
    // check.
    QDir::setCurrent(root + QStringLiteral("ARQ2007"));
    EXPECT_FALSE(guard.refusal(QStringLiteral("VORP2007.FDB")).isEmpty());
    EXPECT_FALSE(guard.refusal(QStringLiteral("../ARQ2007/saida.txt")).isEmpty());
    QDir::setCurrent(cwd);
    // The database's refusal message names it as the database.
    EXPECT_TRUE(guard.refusal(database).contains(QStringLiteral("banco de dados")));
}

TEST(BatchOutput, RefusesToWriteOverTheOpenDatabase)
{
    // The real demo database, which each child attaches before it would write.
    const QString database = demoDatabase();
    // Each format must be refused the same way: exit 1 and a message about the open database.
    for (const char *format : {"pdf", "txt", "png"}) {
        QProcess p;
        p.start(QStringLiteral(TCECV_REPORT_BIN), {QStringLiteral("--annex"), QStringLiteral("LC101/19"),
                                                   QStringLiteral("--month"), QStringLiteral("3"),
                                                   QStringLiteral("--format"), QLatin1String(format),
                                                   QStringLiteral("--out"), database});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 1) << format;
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("banco de dados aberto")));
    }
    // Still the database (attaching changes its header, so no byte comparison): the program opens it.
    EXPECT_FALSE(readAll(database).startsWith("%PDF"));
    // --list still working shows the database can be attached after the refused runs.
    QProcess list;
    list.start(QStringLiteral(TCECV_REPORT_BIN), {QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(120000));
    EXPECT_EQ(list.exitCode(), 0);
    EXPECT_TRUE(list.readAllStandardOutput().contains("LC101/19"));
}

namespace {

// One interrupt case: output format, where the run is held, the signal sent and the expected exit
// status.
struct Interrupt {
    const char *format;
    const char *phase; ///< where the run is held: "layout" (between pages) or "write" (bytes written, not in place)
    int signal;
    int status; ///< exit status; -1: killed
};

class BatchInterrupt : public ::testing::TestWithParam<Interrupt> {};

} // namespace

TEST_P(BatchInterrupt, LeavesTheEarlierFilesAndNothingElse)
{
    const Interrupt c = GetParam();
    QTemporaryDir out, marks;
    // The archive format writes with the "rel" suffix; the others use their format name.
    const QString suffix = QLatin1String(c.format) == QLatin1String("archive") ? QStringLiteral("rel")
                                                                                : QLatin1String(c.format);
    const QString path = out.filePath(QStringLiteral("anexo.") + suffix);
    // png and html write one file per page, so a second page file is seeded as well.
    const bool pages = suffix == QLatin1String("png") || suffix == QLatin1String("html");
    const QString second = out.filePath(QStringLiteral("anexo_2.") + suffix);
    // Earlier output that a stopped run must leave exactly as it is.
    writeFile(path, "relatório anterior");
    if (pages)
        writeFile(second, "página 2 anterior");
    const QString marker = marks.filePath(QStringLiteral("pausa"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Tells the child where to hold and which marker file to create once it gets there.
    env.insert(QStringLiteral("TCECV_TEST_PAUSE"), QLatin1String(c.phase) + QLatin1Char(':') + marker);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCECV_REPORT_BIN),
            {QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"), QStringLiteral("3"),
             QStringLiteral("--format"), QLatin1String(c.format), QStringLiteral("--out"), path});
    ASSERT_TRUE(p.waitForStarted());
    // Ends when the marker exists or the child has already stopped; in the second case the next
    // assertion fails and shows the child's standard error.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(marker) || p.state() == QProcess::NotRunning; }));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), c.signal);
    ASSERT_TRUE(p.waitForFinished(20000)) << "still running after the signal";
    // SIGKILL cannot be caught, so a crash is expected; SIGTERM and SIGINT must end normally with
    // 128 plus the signal, 143 for SIGTERM (15) and 130 for SIGINT (2).
    if (c.status < 0) {
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    } else {
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(readAll(path), QByteArray("relatório anterior"));
    QStringList expected{QFileInfo(path).fileName()};
    if (pages) {
        EXPECT_EQ(readAll(second), QByteArray("página 2 anterior"));
        expected << QFileInfo(second).fileName();
    }
    expected.sort();
    // Hidden files are listed too, so a dot-named leftover would show; the expected list holds
    // only the seeded names.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchInterrupt,
    ::testing::Values(Interrupt{"pdf", "layout", SIGTERM, 143}, Interrupt{"html", "layout", SIGINT, 130},
                      Interrupt{"png", "write", SIGTERM, 143}, Interrupt{"xlsx", "write", SIGINT, 130},
                      Interrupt{"pdf", "write", SIGKILL, -1}, Interrupt{"xlsx", "write", SIGKILL, -1},
                      Interrupt{"html", "write", SIGKILL, -1}, Interrupt{"png", "write", SIGKILL, -1},
                      Interrupt{"txt", "write", SIGKILL, -1}, Interrupt{"archive", "write", SIGKILL, -1}),
    [](const auto &info) {
        // Test names join format, phase and signal number, e.g. "pdf_layout_15".
        return std::string(info.param.format) + "_" + info.param.phase + "_" + std::to_string(info.param.signal);
    });

TEST(WindowProgram, EndsOnSigtermAndSigintWritingItsReserveChoice)
{
    // Removed before each run, so its presence afterwards proves this run of the window wrote it.
    const QString zurozur = QDir(demoDir()).filePath(QStringLiteral("zurozur.ini"));
    for (const int signal : {SIGTERM, SIGINT}) {
        QFile::remove(zurozur);
        QProcess p;
        p.start(QStringLiteral(TCECV_BIN), {QString(), QStringLiteral("tester")});
        ASSERT_TRUE(p.waitForStarted());
        // Running: the database is attached.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(p.processId());
        ASSERT_TRUE(waitFor([&] {
            for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
                if (fd.symLinkTarget().endsWith(QStringLiteral("VORP2007.FDB")))
                    return true;
            return false;
        }));
        QThread::msleep(500);
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(20000)) << "still running after the signal";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // Like the batch command, the window exits normally with 128 plus the signal.
        EXPECT_EQ(p.exitCode(), 128 + signal);
        EXPECT_TRUE(QFileInfo::exists(zurozur));
    }
}
