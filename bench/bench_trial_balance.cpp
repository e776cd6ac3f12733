// Anexo 01 (the trial balance) for November and December through tcecv-report, against isql-fb
// fetching the journal copy's rows ("select * from condia where datae<=..."), on a large demo year.
// Usage: bench_trial_balance [DIR [SCALE]]   (default DIR /tmp/tcecv-bench-trial, SCALE 100;
// the demo year is created when DIR holds none)
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "BenchYear.h"
#include "ChildRun.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using tcecv::bench::Run;
using tcecv::bench::runChild;

namespace {

// Runs one statement and returns the first column of its first row as an integer, or 0 when the
// statement yields no row; here it only reads COUNT results.
qlonglong scalar(tcecv::db::Connection &c, const QString &sql)
{
    tcecv::db::Query q(c);
    q.exec(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const tcecv::bench::BenchYear bench = tcecv::bench::BenchYear::fromArguments(argc, argv, QStringLiteral("/tmp/tcecv-bench-trial"));
    const int year = bench.year;
    const QString &database = bench.database;
    const QString &report = bench.report;
    const QByteArray &vorpDir = bench.vorpDir;
    const tcecv::db::ConnectionParams &params = bench.params;
    {
        // The connection lives only in this block, so it is gone before any timed child process
        // starts.
        tcecv::db::Connection c;
        c.open(params);
        std::printf("journal postings (CONDIA): %lld; accounts in the chart (CONPLA): %lld; accounts posted: %lld\n",
                    scalar(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA")),
                    scalar(c, QStringLiteral("SELECT COUNT(*) FROM CONPLA")),
                    scalar(c, QStringLiteral("SELECT COUNT(DISTINCT BALCO) FROM CONDIA")));
    }
    // The first start installs the program's procedures; keep that out of the figures.
    runChild({report, QStringLiteral("--list")}, vorpDir);

    // Holds the isql script and the report's output file, and is removed with its contents when
    // work goes out of scope at the end of main.
    QTemporaryDir work;
    const QString sqlFile = QDir(work.path()).filePath(QStringLiteral("q.sql"));
    // Rewrites the script on every call, truncating the previous one, so each run selects exactly
    // the rows dated up to end; for November of year Y the condition reads datae<='Y-11-30'. Its
    // output goes to /dev/null, so the time measured is the fetch and not the writing of a file.
    auto isqlFetch = [&](const QDate &end) {
        QFile f(sqlFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(("SET HEADING OFF;\nselect * from condia where datae<='" + end.toString(Qt::ISODate).toLatin1() + "';\n"));
        f.close();
        return runChild({QStringLiteral("isql-fb"), QStringLiteral("-q"), QStringLiteral("-user"), params.user,
                         QStringLiteral("-password"), params.password, QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                         QStringLiteral("-i"), sqlFile, QStringLiteral("-o"), QStringLiteral("/dev/null"), database},
                        vorpDir);
    };
    // Both sides read a warm page cache.
    isqlFetch(QDate(year, 12, 31));

    std::printf("%-9s %10s %10s %7s %12s\n", "month", "command s", "isql s", "ratio", "peak MiB");
    for (int month : {11, 12}) {
        // Last day of the month: 30 November and 31 December.
        const QDate end(year, month, QDate(year, month, 1).daysInMonth());
        const Run isql = isqlFetch(end);
        // Both months write the same file, so December's report overwrites November's.
        const QString out = QDir(work.path()).filePath(QStringLiteral("out.pdf"));
        const Run command = runChild({report, QStringLiteral("--annex"), QStringLiteral("LC101/01"), QStringLiteral("--month"),
                                      QString::number(month), QStringLiteral("--out"), out},
                                     vorpDir);
        // A failure on either side stops the table at that month and exits with status 1.
        if (command.status != 0 || isql.status != 0) {
            std::printf("%-9d failed (command %d, isql %d)\n", month, command.status, isql.status);
            return 1;
        }
        // The divisor is held at 0.001 s or more, so an isql run too fast to measure cannot divide
        // by zero; 2.40 s against 0.80 s prints a ratio of 3.00.
        std::printf("%-9d %10.2f %10.2f %7.2f %12.1f\n", month, command.seconds, isql.seconds,
                    command.seconds / qMax(isql.seconds, 0.001), command.peakMiB);
    }
    return 0;
}
