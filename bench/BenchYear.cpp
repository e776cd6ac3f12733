#include "BenchYear.h"
#include "db/demo/DemoGenerator.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace tcecv::bench {

BenchYear BenchYear::fromArguments(int argc, char **argv, const QString &defaultDir)
{
    BenchYear b;
    b.dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultDir;
    const int scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    b.year = demo::DemoGenerator::kDefaultYear;
    b.database = demo::DemoGenerator::databasePath(b.dir, b.year);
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

} // namespace tcecv::bench
