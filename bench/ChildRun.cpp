/*
 * Times child processes for the benchmarks. `runChild` forks, sets the environment, execs the
 * command with its output discarded and waits, collecting the exit status and peak memory.
 * `medianPair` runs two commands alternately and reduces each command's runs to its median time,
 * its largest peak and any failing status.
 */
#include "ChildRun.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tcecv::bench {

Run runChild(const QStringList &command, const QByteArray &vorpDir)
{
    QElapsedTimer timer;
    timer.start();
    std::fflush(nullptr); // the child must not inherit and repeat buffered output
    const pid_t pid = fork();
    // This branch runs only in the child.
    if (pid == 0) {
        setenv("VORP_DIR", vorpDir.constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<QByteArray> args;
        for (const QString &a : command)
            args.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // `wait4` gives the child's resource usage as well as its status.
    wait4(pid, &status, 0, &usage);
    // `ru_maxrss` is in kilobytes on Linux, so dividing by 1024 gives MiB; a child killed by a
    // signal reports status -1.
    return {timer.nsecsElapsed() / 1e9, usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

namespace {

Run median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &x, const Run &y) { return x.seconds < y.seconds; });
    // The middle run by time, index 1 of 3 or index 3 of 7.
    Run m = runs[runs.size() / 2];
    for (const Run &r : runs) {
        m.peakMiB = std::max(m.peakMiB, r.peakMiB);
        // Any failing run marks the median as failed too.
        if (r.status != 0)
            m.status = r.status;
    }
    return m;
}

} // namespace

std::pair<Run, Run> medianPair(const std::function<Run()> &a, const std::function<Run()> &b, const std::function<void()> &before)
{
    std::vector<Run> as, bs;
    for (size_t i = 0, n = 3; i < n; ++i) {
        if (before)
            before();
        as.push_back(a());
        bs.push_back(b());
        // A first run of `a` under 0.3 s raises the count to seven, since short timings vary more.
        if (i == 0 && as[0].seconds < 0.3)
            n = 7;
    }
    return {median(as), median(bs)};
}

} // namespace tcecv::bench
