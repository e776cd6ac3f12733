/*
 * Self-pipe bridge from the signal handler to the GUI thread. onSignal writes the signal number as
 * one byte, the socket notifier wakes readPipe on the event loop, and only the first byte ever
 * read is emitted. The pipe is process-wide and made once; if pipe2 fails, no handler is installed
 * and the mask is left as it was.
 */
#include "TerminationNotifier.h"
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace tcecv::app {

namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int signal)
{
    // errno is saved and restored because write can change it under the interrupted code.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationNotifier::TerminationNotifier(QObject *parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationNotifier::readPipe);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationNotifier::~TerminationNotifier()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TerminationNotifier::readPipe()
{
    unsigned char byte = 0;
    // The pipe is non-blocking, so this loop drains every pending byte and stops once read fails.
    while (::read(g_pipe[0], &byte, 1) == 1)
        if (!m_received) {
            m_received = byte;
            emit requested(m_received);
        }
}

} // namespace tcecv::app
