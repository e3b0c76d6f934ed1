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

Reached connectOnce(const QByteArray& path, const QByteArray& request)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof(address.sun_path)))
        return Reached::Never;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Reached::Never;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const int error = errno;
    if (connected) {
        // The connection alone asks; a write the other side does not take loses only the token.
        [[maybe_unused]] const ssize_t written = ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    }
    ::close(fd);
    if (connected)
        return Reached::Yes;
    // No socket yet, or nobody listening on it yet: the running program is still starting.
    return error == ENOENT || error == ECONNREFUSED ? Reached::NotYet : Reached::Never;
}

} // namespace

bool ShowRequest::send(const QString& name, const QByteArray& token, int timeoutMs)
{
    QByteArray request("show");
    if (!token.isEmpty())
        request += ' ' + token;
    request += '\n';
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder + name);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const Reached reached = connectOnce(path, request);
        if (reached != Reached::NotYet)
            return reached == Reached::Yes;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}
