#pragma once
#include <QByteArray>
#include <QStringList>

namespace tcecv::bench {

/// Wall time, peak resident memory and exit status of one child process.
struct Run {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
};

/// Runs `command` with VORP_DIR set and an offscreen display, its output discarded.
Run runChild(const QStringList &command, const QByteArray &vorpDir);

} // namespace tcecv::bench
