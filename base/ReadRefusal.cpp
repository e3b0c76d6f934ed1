/*
 * Looks at a path first without following a link, then through it, and tells what stands there by
 * its file type or, for a regular file, by trying to open it. Each system failure maps errno to a
 * kind and keeps the system's message.
 */
#include "ReadRefusal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ENOENT, EACCES and EPERM get their own kinds; any other error is Other, and the message is kept
// whatever the kind.
ReadRefusal failed(ReadRefusal refusal, int error)
{
    if (error == ENOENT)
        refusal.kind = ReadRefusal::Missing;
    else if (error == EACCES || error == EPERM)
        refusal.kind = ReadRefusal::NoPermission;
    else
        refusal.kind = ReadRefusal::Other;
    refusal.systemError = QString::fromLocal8Bit(std::strerror(error));
    return refusal;
}

} // namespace

ReadRefusal ReadRefusal::of(const QString& path)
{
    ReadRefusal refusal;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (path.isEmpty())
        return failed(refusal, ENOENT);
    if (::lstat(name.constData(), &status) != 0)
        return failed(refusal, errno);
    refusal.throughLink = S_ISLNK(status.st_mode);
    // A link whose target is missing fails here, which gives Missing with throughLink set.
    if (::stat(name.constData(), &status) != 0)
        return failed(refusal, errno);
    if (S_ISDIR(status.st_mode))
        refusal.kind = Folder;
    else if (S_ISFIFO(status.st_mode))
        refusal.kind = Fifo;
    else if (S_ISSOCK(status.st_mode))
        refusal.kind = Socket;
    else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        refusal.kind = Device;
    else if (!S_ISREG(status.st_mode))
        refusal.kind = Other;
    if (refusal.kind != None)
        return refusal;
    // A regular file: the open itself says what stands in the way, if anything.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(refusal, errno);
    ::close(fd);
    return refusal;
}

QString ReadRefusal::logText() const
{
    if (!systemError.isEmpty())
        return systemError;
    static const char* const names[] = {"a regular file", "nothing",   "a folder",       "a FIFO",
                                        "a socket",       "a device",  "not permitted", "no regular file"};
    // The names follow the enum's order. They are reached only without a system message, so only
    // for None and the kinds found by file type, as in "a link to a device".
    const QString name = QString::fromLatin1(names[kind]);
    return throughLink ? QStringLiteral("a link to ") + name : name;
}
