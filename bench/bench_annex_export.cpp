// Anexos 17 and 19 of the busiest month through tcecv-report, against isql-fb fetching the same
// statement's rows, on a large demo year.
// Usage: bench_annex_export [DIR [SCALE]]   (default DIR /tmp/tcecv-bench-demo, SCALE 100;
// the demo year is created when DIR holds none)
#include "annex_frame/Period.h"
#include "annexes/lc101/Anexo17.h"
#include "annexes/lc101/Anexo19.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "BenchYear.h"
#include "ChildRun.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using tcecv::bench::Run;

namespace {

QString isoLiteral(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const tcecv::bench::BenchYear bench = tcecv::bench::BenchYear::fromArguments(argc, argv, QStringLiteral("/tmp/tcecv-bench-demo"));
    const int year = bench.year;
    qlonglong payments = 0;
    const int month = bench.busiestMonth(&payments);
    std::printf("busiest month: %d (%lld payments)\n", month, payments);
    // The first start installs the program's procedures; keep that out of the figures.
    bench.runReport({QStringLiteral("--list")});

    const tcecv::frame::Period p19 = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::SecondDay);
    QString sql17 = tcecv::annexes::Anexo17::storedStatement() + QStringLiteral(" ORDER BY 1, 2, 3, 4");
    sql17.replace(QStringLiteral(":DTINICIAL"), isoLiteral(p19.inicio)).replace(QStringLiteral(":DTFINAL"), isoLiteral(p19.fim));
    const struct {
        const char *id;
        QString sql;
    } annexes[] = {{"LC101/19", tcecv::annexes::Anexo19::statement(p19, QString())}, {"LC101/17", sql17}};

    QTemporaryDir work;
    std::printf("%-9s %10s %10s %7s %12s\n", "annex", "command s", "isql s", "ratio", "peak MiB");
    for (const auto &a : annexes) {
        const Run isql = bench.isql(a.sql);
        const QString out = QDir(work.path()).filePath(QStringLiteral("out.pdf"));
        const Run command = bench.runReport({QStringLiteral("--annex"), QString::fromLatin1(a.id), QStringLiteral("--month"),
                                             QString::number(month), QStringLiteral("--out"), out});
        if (command.status != 0 || isql.status != 0) {
            std::printf("%-9s failed (command %d, isql %d)\n", a.id, command.status, isql.status);
            return 1;
        }
        std::printf("%-9s %10.2f %10.2f %7.2f %12.1f\n", a.id, command.seconds, isql.seconds,
                    command.seconds / qMax(isql.seconds, 0.001), command.peakMiB);
    }
    return 0;
}
