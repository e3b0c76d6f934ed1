/*
 * Turns termination signals into a Qt signal through a self-pipe. The handler records that a
 * signal came and writes its number as one byte into a socket pair. A notifier on the read end
 * emits terminationRequested on the object's thread. Bytes written before any object exists wait
 * in the socket until the constructor's notifier reads them.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
// A logout (SIGTERM, SIGHUP) and Ctrl+C in a terminal (SIGINT) alike.
const int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Those this process catches: one it was started ignoring (nohup, a script's background
// job) stays ignored, as its starter meant.
bool caught[sizeof handledSignals / sizeof *handledSignals] = {};
// volatile sig_atomic_t is the type a signal handler may set without a data race.
volatile sig_atomic_t terminationSeen = 0;

void onUnixSignal(int number)
{
    terminationSeen = 1;
    const unsigned char byte = static_cast<unsigned char>(number);
    // The socket is non-blocking, so a full buffer makes the write fail rather than hang the
    // handler, while requested() still turns true.
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written;
}

} // namespace

void TerminationSignals::install()
{
    // The pair is made once. If it fails, no handler is installed and the signals keep their
    // default action.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onUnixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof handledSignals / sizeof *handledSignals; ++i) {
        struct sigaction before = {};
        // A signal already caught is skipped, as is one ignored since start.
        if (caught[i] || ::sigaction(handledSignals[i], nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        // Only a handler that took effect is marked, so the destructor restores just those.
        caught[i] = ::sigaction(handledSignals[i], &action, nullptr) == 0;
    }
}

bool TerminationSignals::requested()
{
    return terminationSeen != 0;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    install();
    if (signalPipe[0] < 0)
        return;
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof handledSignals / sizeof *handledSignals; ++i)
        if (caught[i] && ::sigaction(handledSignals[i], &action, nullptr) == 0)
            caught[i] = false;
}

void TerminationSignals::onReadable()
{
    unsigned char byte = 0;
    // Reads until the non-blocking socket is empty, emitting once for each signal received.
    while (::read(signalPipe[0], &byte, 1) == 1)
        emit terminationRequested(byte);
}
