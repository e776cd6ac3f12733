#pragma once
#include "platform/db/Connection.h"
#include <QByteArray>
#include <QString>

namespace tcecv::bench {

/// The large demo year a benchmark runs on, made when its directory holds none.
struct BenchYear {
    int year = 0;
    QString dir;
    QString database;
    QByteArray vorpDir;       ///< for VORP_DIR
    QString report;           ///< tcecv-report beside the benchmark
    db::ConnectionParams params;

    /// From the command line "[DIR [SCALE]]", with the benchmark's default directory.
    static BenchYear fromArguments(int argc, char **argv, const QString &defaultDir);
};

} // namespace tcecv::bench
