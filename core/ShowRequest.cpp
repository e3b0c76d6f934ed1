#include "ShowRequest.h"

#include "RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Reached { Yes, NotYet, Never };

Reached connectOnce(const QByteArray& path, int& error)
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
        const char request[] = "show\n";
        // The connection alone asks; a write the other side does not take changes nothing.
        [[maybe_unused]] const ssize_t written = ::send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    if (connected)
        return Reached::Yes;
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

ShowRequest::Result ShowRequest::send(const QString& name, int timeoutMs)
{
    Result result;
    const QString folder = runtimeFolder();
    if (folder.isEmpty()) {
        result.outcome = Outcome::Unreachable;
        return result;
    }
    result.socketPath = folder + name;
    const QByteArray path = QFile::encodeName(result.socketPath);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const Reached reached = connectOnce(path, result.error);
        if (reached == Reached::Yes)
            return result;
        if (reached == Reached::Never) {
            result.outcome = Outcome::Unreachable;
            return result;
        }
        if (deadline.hasExpired()) {
            result.outcome = Outcome::NoAnswer;
            return result;
        }
        QThread::msleep(100);
    }
}
