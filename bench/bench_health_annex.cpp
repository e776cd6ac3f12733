// Health annex 13 of the busiest month through tcecv-report, against isql-fb running the host's
// DESPESA_NIVEL once for the same period, on demo years of two scales side by side (the annex
// should grow with the year as the host routine does); then every annex of October on the
// largest year.
// Usage: bench_health_annex [SCALE=DIR ...]
//   (default 10=/tmp/tcecv-bench-demo10 100=/tmp/tcecv-bench-demo; a demo year is created
//   when its directory holds none)
#include "BenchYear.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using tcecv::bench::BenchYear;
using tcecv::bench::Run;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::pair<int, QString>> years;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        const int scale = eq > 0 ? arg.left(eq).toInt() : 0;
        if (scale < 1) {
            std::fprintf(stderr, "usage: bench_health_annex [SCALE=DIR ...]\n");
            return 2;
        }
        years.emplace_back(scale, arg.mid(eq + 1));
    }
    if (years.empty())
        years = {{10, QStringLiteral("/tmp/tcecv-bench-demo10")}, {100, QStringLiteral("/tmp/tcecv-bench-demo")}};

    QTemporaryDir work;
    std::printf("%6s %6s %10s %11s %10s %7s %12s\n", "scale", "month", "payments", "annex 13 s", "isql s", "ratio",
                "peak MiB");
    for (const auto &[scale, dir] : years) {
        const BenchYear bench = BenchYear::at(dir, scale);
        qlonglong payments = 0;
        const int month = bench.busiestMonth(&payments);
        // The first start installs the program's procedures; keep that out of the figures.
        bench.runReport({QStringLiteral("--list")});
        const QDate inicio(bench.year, month, 1);
        const Run isql = bench.isql(QStringLiteral("SELECT * FROM DESPESA_NIVEL('%1', '%2')")
                                        .arg(inicio.toString(Qt::ISODate), inicio.addMonths(1).addDays(-1).toString(Qt::ISODate)));
        const Run annex = bench.runReport({QStringLiteral("--annex"), QStringLiteral("IN14-SAUDE/13"), QStringLiteral("--month"),
                                           QString::number(month), QStringLiteral("--out"),
                                           QDir(work.path()).filePath(QStringLiteral("s13.pdf"))});
        if (annex.status != 0 || isql.status != 0) {
            std::printf("scale %d failed (annex %d, isql %d)\n", scale, annex.status, isql.status);
            return 1;
        }
        std::printf("%6d %6d %10lld %11.2f %10.2f %7.2f %12.1f\n", scale, month, payments, annex.seconds, isql.seconds,
                    annex.seconds / qMax(isql.seconds, 0.001), annex.peakMiB);
    }

    const BenchYear largest = BenchYear::at(years.back().second, years.back().first);
    const QString out = QDir(work.path()).filePath(QStringLiteral("all"));
    QDir().mkpath(out);
    const Run all = largest.runReport({QStringLiteral("--all"), QStringLiteral("--month"), QStringLiteral("10"),
                                       QStringLiteral("--out"), out});
    if (all.status != 0) {
        std::printf("--all --month 10 failed (%d)\n", all.status);
        return 1;
    }
    std::printf("every annex of October, scale %d: %.2f s, peak %.1f MiB, %lld files\n", years.back().first, all.seconds,
                all.peakMiB, qlonglong(QDir(out).entryList(QDir::Files).size()));
    return 0;
}
