/*
 * Masks SIGTERM and SIGINT per thread and maps a signal to a shell-style exit status.
 */
#include "TerminationSignals.h"
#include <csignal>
#include <pthread.h>

namespace tcecv::app {

void TerminationSignals::block()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TerminationSignals::exitStatus(int signal)
{
    return 128 + signal;
}

} // namespace tcecv::app
