/*
 * Pauses a process once, at a named phase, for tests. The static setting and the atomic exchange
 * mean the pause happens at most once per process, even when several threads reach the phase.
 */
#include "TestPause.h"
#include "Cancellation.h"
#include <QByteArray>
#include <QFile>
#include <QThread>
#include <atomic>

namespace tcecv::report {

void testPause(const char* phase, bool interruptible)
{
    static const QByteArray setting = qgetenv("TCECV_TEST_PAUSE");
    static std::atomic<bool> done{false};
    if (setting.isEmpty() || done.load()) return;
    const qsizetype colon = setting.indexOf(':');
    if (colon < 0 || setting.left(colon) != phase || done.exchange(true)) return;
    QFile marker(QFile::decodeName(setting.mid(colon + 1)));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    // Sleeps in 20 ms steps for up to 60 s; an interruptible wait checks for a stop between steps.
    for (int waited = 0; waited < 60000; waited += 20) {
        if (interruptible && Cancellation::requested()) return;
        QThread::msleep(20);
    }
}

} // namespace tcecv::report
