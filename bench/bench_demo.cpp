// Seconds and peak memory to create the demo year, one child process per scale so that
// each peak is its own.  Usage: bench_demo [SCALE ...]   (default: 1 100)
#include "db/demo/DemoGenerator.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in the forked child and turns the generation into an exit status: 0 after printing the
// DESSUB and CONDIA row counts, 1 after any std::exception. A table missing from rows() leaves its
// count at 0.
int generate(const QString &dir, int scale)
{
    try {
        tcecv::demo::DemoGenerator generator(dir, tcecv::demo::DemoGenerator::kDefaultYear, scale);
        generator.run();
        qint64 payments = 0, postings = 0;
        for (const auto &[table, rows] : generator.rows()) {
            if (table == QLatin1String("DESSUB"))
                payments = rows;
            if (table == QLatin1String("CONDIA"))
                postings = rows;
        }
        std::printf("  rows: DESSUB %lld, CONDIA %lld\n", qlonglong(payments), qlonglong(postings));
        std::fflush(stdout);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_demo: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> scales;
    for (int i = 1; i < argc; ++i)
        scales << QString::fromLocal8Bit(argv[i]).toInt();
    if (scales.isEmpty())
        scales = {1, 100};

    std::printf("demo year creation (year %d)\n", tcecv::demo::DemoGenerator::kDefaultYear);
    for (int scale : scales) {
        QTemporaryDir dir;
        // Flushed before fork so that text still buffered in the parent is not copied into the
        // child and printed twice.
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        const pid_t pid = fork();
        if (pid == 0)
            _exit(generate(dir.path(), scale));
        int status = 0;
        struct rusage usage {};
        // wait4 returns the rusage of this one child. ru_maxrss is therefore that scale's own
        // peak, in KiB, which the division below turns into MiB.
        wait4(pid, &status, 0, &usage);
        const double seconds = timer.elapsed() / 1000.0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("scale %d: failed\n", scale);
            return 1;
        }
        const QFileInfo db(tcecv::demo::DemoGenerator::databasePath(dir.path(), 2007));
        std::printf("scale %d: %.1f s, peak memory %.1f MiB, database %.1f MiB\n", scale, seconds,
                    usage.ru_maxrss / 1024.0, db.size() / (1024.0 * 1024.0));
    }
    return 0;
}
