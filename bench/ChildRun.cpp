#include "ChildRun.h"
#include <QElapsedTimer>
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
    wait4(pid, &status, 0, &usage);
    return {timer.elapsed() / 1000.0, usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace tcecv::bench
