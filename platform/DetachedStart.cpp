#include "DetachedStart.h"

#include "ChildEnvironment.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace DetachedStart {

namespace {

// What a child tells through the pipe when a step failed; nothing when the program runs.
struct ChildReport
{
    int step;
    int error;
};

// Everything the children need, made before the fork: between the fork and the start
// they call only what is safe in a copy of a process with threads (no allocation, no
// lock): write, setsid, chdir, sigaction, sigprocmask, _Fork, execve and _exit.
struct Launch
{
    const char* program;
    char* const* argv;
    char* const* envp;
    const char* folder; // null: ours
    int reportPipe;
};

void report(int fd, Step step, int error)
{
    const ChildReport childReport{int(step), error};
    // Less than PIPE_BUF: written whole or not at all.
    [[maybe_unused]] const ssize_t written = ::write(fd, &childReport, sizeof childReport);
}

// Our signal handlers must not run in the children, and the program starts with no
// signal blocked, as from the desktop. Ignored signals stay ignored, as across any exec.
void restoreSignals()
{
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        struct sigaction action {};
        if (::sigaction(signalNumber, nullptr, &action) != 0)
            continue;
        if (action.sa_handler == SIG_IGN || action.sa_handler == SIG_DFL)
            continue;
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        ::sigaction(signalNumber, &plain, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The first child starts the program in a grandchild and is gone at once, so that the
// program is handed to the system and we wait only for this one. The program leads a
// session of its own, as with setsid(1).
[[noreturn]] void runChild(const Launch& launch)
{
    // _Fork runs no handler of other libraries: in this copy of a process with threads,
    // one could wait for a lock whose holder is not here.
    const pid_t grandchild = ::_Fork();
    if (grandchild < 0) {
        report(launch.reportPipe, Step::System, errno);
        ::_exit(1);
    }
    if (grandchild > 0)
        ::_exit(0);
    if (::setsid() < 0) {
        report(launch.reportPipe, Step::System, errno);
        ::_exit(127);
    }
    restoreSignals();
    if (launch.folder && ::chdir(launch.folder) != 0) {
        report(launch.reportPipe, Step::Folder, errno);
        ::_exit(127);
    }
    ::execve(launch.program, launch.argv, launch.envp);
    report(launch.reportPipe, Step::Program, errno);
    ::_exit(127);
}

// Reads the child's report until every copy of the pipe's writing end is closed: by the
// exec that succeeded, or by the exit of a child that could not go on.
bool readReport(int fd, ChildReport& childReport)
{
    char bytes[sizeof(ChildReport)];
    size_t got = 0;
    for (;;) {
        const ssize_t count = ::read(fd, bytes + got, sizeof bytes - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        got += size_t(count);
        if (got == sizeof bytes)
            break;
    }
    if (got != sizeof bytes)
        return false;
    std::memcpy(&childReport, bytes, sizeof childReport);
    return true;
}

} // namespace

QString Result::logText() const
{
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    switch (failedAt) {
    case Step::None: return QStringLiteral("'%1' started").arg(program);
    case Step::Folder: return QStringLiteral("'%1' not started: cannot enter '%2': %3").arg(program, folder, reason);
    case Step::Program: return QStringLiteral("'%1' not started: %2").arg(program, reason);
    case Step::System: return QStringLiteral("'%1' not started: no process: %2").arg(program, reason);
    }
    return QString();
}

Result start(const QString& executable, const QStringList& arguments, const QString& workingDirectory)
{
    Result result;
    result.program = executable;
    result.folder = workingDirectory;
    const auto fail = [&result](Step step, int error) {
        result.failedAt = step;
        result.error = error;
        return result;
    };

    // Every byte the children need is made here.
    QByteArray program = QFile::encodeName(executable);
    QList<QByteArray> words{program};
    for (const QString& argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingDirectory);
    QList<QByteArray> environment = ChildEnvironment::entries();
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return fail(Step::System, errno);
    const Launch launch{program.constData(), argv.data(), envp.data(), workingDirectory.isEmpty() ? nullptr : folder.constData(),
                        pipeEnds[1]};

    // No signal of ours may reach the child before it has put our handlers away.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = ::fork();
    if (child == 0)
        runChild(launch);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return fail(Step::System, forkError);
    }

    ChildReport childReport{};
    const bool reported = readReport(pipeEnds[0], childReport);
    ::close(pipeEnds[0]);
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (reported) {
        const bool known = childReport.step >= int(Step::Folder) && childReport.step <= int(Step::System);
        return fail(known ? Step(childReport.step) : Step::System, childReport.error);
    }
    // A child that ended some other way said nothing of the program: it did not start it.
    if (waited == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return fail(Step::System, ECHILD);
    return result;
}

} // namespace DetachedStart
