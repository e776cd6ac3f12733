/*
 * Finds or builds the demo year a benchmark runs on, and holds the directory, database path and
 * connection settings it needs. `at` chooses the year, taken from Vorp.ini only when that year's
 * database exists. It generates the database when it is missing. The other methods then query the
 * database directly, run isql-fb on it, or run tcecv-report with VORP_DIR pointing at the
 * directory.
 */
#include "BenchYear.h"
#include "db/demo/DemoGenerator.h"
#include "platform/db/Query.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace tcecv::bench {

BenchYear BenchYear::fromArguments(int argc, char **argv, const QString &defaultDir)
{
    // Without arguments, the default directory is used at scale 100.
    return at(argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultDir,
              argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100);
}

BenchYear BenchYear::at(const QString &dir, int scale)
{
    BenchYear b;
    b.dir = dir;
    b.year = demo::DemoGenerator::kDefaultYear;
    // A year made with --year (say 2005, for the forms of the years up to 2005) is taken as it is.
    const QString ini = QDir(dir).filePath(QStringLiteral("Vorp.ini"));
    if (QFileInfo::exists(ini)) {
        const int ano = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("VORP/Ano")).toInt();
        // A year named in the ini counts only if its database file exists; otherwise the
        // generator's default year is used.
        if (ano > 0 && QFileInfo::exists(demo::DemoGenerator::databasePath(dir, ano)))
            b.year = ano;
    }
    b.database = demo::DemoGenerator::databasePath(b.dir, b.year);
    // Generation happens only when the file is absent, so the first run is slow and later runs
    // reuse the year.
    if (!QFileInfo::exists(b.database)) {
        std::printf("creating the demo year at scale %d in %s ...\n", scale, qPrintable(b.dir));
        std::fflush(stdout);
        demo::DemoGenerator(b.dir, b.year, scale).run();
    }
    b.report = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tcecv-report"));
    b.vorpDir = b.dir.toLocal8Bit();
    b.params.database = b.database;
    b.params.user = QStringLiteral("EWIDGKN1");
    b.params.password = QStringLiteral("wubn");
    return b;
}

int BenchYear::busiestMonth(qlonglong *payments) const
{
    db::Connection c;
    c.open(params);
    db::Query q(c);
    // Payments are grouped by month and sorted by count descending, so the first row is the
    // busiest month.
    q.exec(QStringLiteral("SELECT EXTRACT(MONTH FROM DTPAG), COUNT(*) FROM DESSUB WHERE DTPAG IS NOT NULL "
                          "GROUP BY 1 ORDER BY 2 DESC"));
    // Month 1 and a count of 0 come back when no payment has a date.
    int month = 1;
    qlonglong count = 0;
    if (q.next()) {
        month = q.value(0).toInt();
        count = q.value(1).toLongLong();
    }
    if (payments)
        *payments = count;
    return month;
}

Run BenchYear::isql(const QString &sql) const
{
    // The temporary directory, and the script in it, are deleted on return, after `runChild` has
    // waited for isql-fb.
    QTemporaryDir work;
    const QString sqlFile = QDir(work.path()).filePath(QStringLiteral("q.sql"));
    QFile f(sqlFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The statement gets its terminating semicolon here; the rows it fetches go to /dev/null
    // through `-o`.
    f.write(("SET HEADING OFF;\n" + sql + ";\n").toLocal8Bit());
    f.close();
    return runChild({QStringLiteral("isql-fb"), QStringLiteral("-q"), QStringLiteral("-user"), params.user,
                     QStringLiteral("-password"), params.password, QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                     QStringLiteral("-i"), sqlFile, QStringLiteral("-o"), QStringLiteral("/dev/null"), database},
                    vorpDir);
}

Run BenchYear::runReport(const QStringList &arguments) const
{
    return runChild(QStringList{report} + arguments, vorpDir);
}

} // namespace tcecv::bench
