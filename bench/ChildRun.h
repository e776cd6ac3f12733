#pragma once
#include <QByteArray>
#include <QStringList>
#include <functional>
#include <utility>

namespace tcecv::bench {

/// Wall time, peak resident memory and exit status of one child process.
struct Run {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
};

/// Runs `command` with VORP_DIR set and an offscreen display, its output discarded.
Run runChild(const QStringList &command, const QByteArray &vorpDir);

/// The median wall times of two commands run alternately (so that a drift of the machine
/// touches both), three times each, seven when the first run of `a` took under 0.3 s; the
/// peak memory is the largest seen. `before` runs ahead of every run of `a` (to reset its files).
std::pair<Run, Run> medianPair(const std::function<Run()> &a, const std::function<Run()> &b,
                               const std::function<void()> &before = {});

} // namespace tcecv::bench
