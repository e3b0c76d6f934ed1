#include "JobProcess.h"

#include "IsolatedJob.h"
#include "ProcessLimits.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child whose memory ceiling could not be set ends, having run nothing.
constexpr int NO_CEILING_EXIT = 125;

// The threads of this process; 0 when unknown.
int threadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return 0;
}

[[noreturn]] void runChild(const std::function<QByteArray()>& work, int resultPipe, int errorPipe, pid_t parent,
                           int maxResultBytes)
{
    if (!ProcessLimits::dieWithParent(parent))
        ::_exit(1);
    ProcessLimits::disableCoreDumps();
    // The ceiling counts the memory the child writes (RLIMIT_DATA), not its address
    // space: each new thread reserves a malloc arena and a stack beyond what it uses, and
    // under an address-space ceiling of a few hundred megabytes Qt's image scaling could
    // not start its pool threads and waited for them for ever (a 4000 x 3000 WebP under
    // 300 MB). A child that still waits so, its room used up, is ended by its deadline.
    if (!ProcessLimits::limitMemory(IsolatedJob::JOB_MEMORY_ROOM, IsolatedJob::JOB_MEMORY_CEILING))
        ::_exit(NO_CEILING_EXIT);
    // Only the helper prints output lines.
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        ::close(nothing);
    }
    if (errorPipe >= 0)
        ::dup2(errorPipe, STDERR_FILENO);
    const QByteArray result = work();
    const char* data = result.constData();
    qint64 left = qMin<qint64>(result.size(), maxResultBytes);
    while (left > 0) {
        const ssize_t written = ::write(resultPipe, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            ::_exit(1);
        data += written;
        left -= written;
    }
    // No exit handlers: they belong to the parent's copy of the program.
    ::_exit(0);
}

void closePipe(int* end)
{
    if (*end >= 0)
        ::close(*end);
    *end = -1;
}

} // namespace

JobProcess::JobProcess(const std::function<QByteArray()>& work, int timeoutMs, int maxResultBytes, Errors errors)
    : timeoutMs(timeoutMs)
    , maxResultBytes(maxResultBytes)
    , deadline(timeoutMs)
{
    int results[2] = {-1, -1};
    int messages[2] = {-1, -1};
    if (::pipe2(results, O_CLOEXEC) != 0 || (errors == Errors::Collected && ::pipe2(messages, O_CLOEXEC) != 0)) {
        for (int* end : {&results[0], &results[1], &messages[0], &messages[1]})
            closePipe(end);
        reason = QStringLiteral("no pipe to a job process");
        done = true;
        return;
    }
    // A child is a copy of the calling thread alone: a lock another thread held at the
    // fork (of malloc, of a library) stays taken in it for ever.
    if (threadCount() != 1 + IsolatedJob::idleThreads()) {
        for (int* end : {&results[0], &results[1], &messages[0], &messages[1]})
            closePipe(end);
        reason = QStringLiteral("no job process: the helper runs other threads");
        done = true;
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = ::getpid();
    child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        if (messages[0] >= 0)
            ::close(messages[0]);
        runChild(work, results[1], messages[1], parent, maxResultBytes);
    }
    closePipe(&results[1]);
    closePipe(&messages[1]);
    resultPipe = results[0];
    errorPipe = messages[0];
    if (child < 0) {
        closePipe(&resultPipe);
        closePipe(&errorPipe);
        reason = QStringLiteral("no job process");
        done = true;
        return;
    }
    // Read as far as they hold, never waited on: other jobs' pipes are watched too.
    for (const int end : {resultPipe, errorPipe})
        if (end >= 0)
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
}

JobProcess::~JobProcess()
{
    if (!done)
        finish(true, 0);
}

void JobProcess::addPipes(std::vector<struct pollfd>* pipes) const
{
    for (const int end : {resultPipe, errorPipe, processHandle})
        if (end >= 0)
            pipes->push_back({end, POLLIN, 0});
}

bool JobProcess::readInto(int pipe, QByteArray* into, int limit)
{
    for (;;) {
        char buffer[64 * 1024];
        const ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return true;
        if (count <= 0)
            return false;
        // Read on past the limit, so that the child is not held up by a full pipe.
        if (into->size() < limit)
            into->append(buffer, int(qMin<qint64>(count, limit - into->size())));
    }
}

void JobProcess::readPipes()
{
    if (done)
        return;
    if (errorPipe >= 0 && !readInto(errorPipe, &errorText, MAX_ERROR_BYTES))
        closePipe(&errorPipe);
    if (resultPipe >= 0 && !readInto(resultPipe, &output, maxResultBytes)) {
        closePipe(&resultPipe);
        // The child ends once its result is written, or it may still run (a thread of
        // its decoder, a stuck exit): it is watched, beside the other jobs, until it
        // has ended or its deadline has passed.
        processHandle = int(::syscall(SYS_pidfd_open, child, 0));
    }
    int status = 0;
    if (resultPipe < 0 && reap(&status))
        finish(false, status);
    else if (deadline.hasExpired())
        finish(true, 0);
}

void JobProcess::waitForAny(const std::vector<JobProcess*>& running)
{
    if (running.empty())
        return;
    std::vector<struct pollfd> pipes;
    qint64 wait = INT_MAX;
    for (const JobProcess* job : running) {
        job->addPipes(&pipes);
        wait = qMin(wait, qMax<qint64>(0, job->remainingMs()));
        // Without a handle to watch, a child that closed its result is looked at often.
        if (!job->done && job->resultPipe < 0 && job->processHandle < 0)
            wait = qMin<qint64>(wait, 5);
    }
    // An interrupted wait only comes round again.
    ::poll(pipes.data(), nfds_t(pipes.size()), int(wait));
    for (JobProcess* job : running)
        job->readPipes();
}

bool JobProcess::reap(int* status)
{
    for (;;) {
        const pid_t ended = ::waitpid(child, status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR)
            return true;
        if (ended == 0)
            return false;
    }
}

void JobProcess::finish(bool overdue, int status)
{
    done = true;
    if (overdue) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    closePipe(&processHandle);
    // What the child wrote last is in the pipe now.
    if (errorPipe >= 0)
        readInto(errorPipe, &errorText, MAX_ERROR_BYTES);
    closePipe(&errorPipe);
    closePipe(&resultPipe);
    if (overdue)
        reason = QStringLiteral("not done within %1 s").arg(timeoutMs / 1000.0);
    else if (WIFSIGNALED(status))
        reason = QStringLiteral("its decoding crashed (signal %1)").arg(WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) == NO_CEILING_EXIT)
        reason = QStringLiteral("its memory ceiling could not be set");
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        reason = QStringLiteral("its job process failed");
    if (!reason.isEmpty())
        output.clear();
}
