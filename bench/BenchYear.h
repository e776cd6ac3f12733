#pragma once
#include "platform/db/Connection.h"
#include "ChildRun.h"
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
    /// The year in `dir`, created at `scale` when absent.
    static BenchYear at(const QString &dir, int scale);

    /// The month with the most payments, and their number.
    int busiestMonth(qlonglong *payments = nullptr) const;
    /// isql-fb running `sql` (one statement, rows fetched and discarded) on the database.
    Run isql(const QString &sql) const;
    /// tcecv-report with these arguments on this year.
    Run runReport(const QStringList &arguments) const;
};

} // namespace tcecv::bench
