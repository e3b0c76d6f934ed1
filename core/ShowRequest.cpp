#include "ShowRequest.h"

#include "RuntimeFolder.h"
#include "TerminationSignals.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Reached { Yes, NotYet, Silent, Never };

// Waits until the program answers on `fd`, or closes it, by `deadline`. A program that is
// stopped or hangs has the connection queued by the system all the same: only an answer
// tells that it took the request.
bool answered(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        // A start ended meanwhile (SIGTERM) waits no longer.
        if (TerminationSignals::requested())
            return false;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready > 0) {
            char reply[16];
            // An answer, or the end of the connection (as a program of an earlier version does).
            if (::recv(fd, reply, sizeof reply, 0) >= 0 || (errno != EAGAIN && errno != EINTR))
                return true;
        }
        if (deadline.hasExpired())
            return false;
    }
}

Reached connectOnce(const QByteArray& path, const QByteArray& request, int& error,
                    const QDeadlineTimer& deadline)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof(address.sun_path))) {
        error = ENAMETOOLONG;
        return Reached::Never;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Not blocking: a program that takes no connections (stopped, or hanging) with a full
    // queue of them would keep a blocking connect waiting for good.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = errno;
        return Reached::Never;
    }
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    error = connected ? 0 : errno;
    if (connected) {
        // The connection alone asks; a write the other side does not take loses only the token.
        [[maybe_unused]] const ssize_t written =
            ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        const bool taken = answered(fd, deadline);
        ::close(fd);
        return taken ? Reached::Yes : Reached::Silent;
    }
    ::close(fd);
    // No socket yet, nobody listening on it yet, or a full queue: the running program is
    // still starting, or busy.
    return error == ENOENT || error == ECONNREFUSED || error == EAGAIN ? Reached::NotYet : Reached::Never;
}

} // namespace

QString ShowRequest::Result::logText() const
{
    switch (outcome) {
    case Outcome::Reached:
        return QStringLiteral("the running program was asked to show its cabinets");
    case Outcome::NoAnswer:
        return QStringLiteral("the running program did not answer on %1").arg(socketPath);
    case Outcome::Unreachable:
        if (socketPath.isEmpty())
            return QStringLiteral("the running program cannot be reached: no private runtime folder of this user");
        return QStringLiteral("the running program cannot be reached on %1: %2")
            .arg(socketPath, QString::fromLocal8Bit(std::strerror(error)));
    }
    return QString();
}

ShowRequest::Result ShowRequest::send(const QString& name, const QByteArray& token, int timeoutMs)
{
    Result result;
    QByteArray request("show");
    if (!token.isEmpty())
        request += ' ' + token;
    request += '\n';
    const QString folder = runtimeFolder();
    if (folder.isEmpty()) {
        result.outcome = Outcome::Unreachable;
        return result;
    }
    result.socketPath = folder + name;
    const QByteArray path = QFile::encodeName(result.socketPath);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const Reached reached = connectOnce(path, request, result.error, deadline);
        if (reached == Reached::Yes)
            return result;
        if (reached == Reached::Silent) {
            result.outcome = Outcome::NoAnswer;
            return result;
        }
        if (reached == Reached::Never) {
            result.outcome = Outcome::Unreachable;
            return result;
        }
        if (deadline.hasExpired() || TerminationSignals::requested()) {
            result.outcome = Outcome::NoAnswer;
            return result;
        }
        QThread::msleep(100);
    }
}
