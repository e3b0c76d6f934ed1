/*
 * Gives the test process a mount namespace of its own and mounts, binds, remounts and unmounts
 * tmpfs filesystems in it. enterPrivateNamespace must succeed first: mount, bind and setReadOnly
 * return false at once while entered is false, though unmount and fill do not check it. Each
 * failure leaves a message in reason, which why() returns.
 */
#include "SmallFilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Holds this message until a first attempt; cleared on success, overwritten by each later failure.
QString reason = QStringLiteral("enterPrivateNamespace() was not called");
// Once set, repeat calls of enterPrivateNamespace return true at once.
bool entered = false;

// True only when a single write takes the whole text.
bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Reads errno, so it must be called right after the failing call.
QString systemError(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

namespace SmallFilesystem {

bool enterPrivateNamespace()
{
    if (entered)
        return true;
    // Root of a container may lack the right to mount; a user namespace gives it.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        // Taken before the unshare, while the ids still have their outside values. A non-root
        // process skips the plain unshare; root comes here only when that unshare failed.
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        // The maps then tie the one outside id to itself, e.g. uid 1000 writes "1000 1000 1";
        // setgroups is denied first, as the kernel demands before an unprivileged gid_map.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            reason = systemError(QStringLiteral("unshare(CLONE_NEWUSER | CLONE_NEWNS)"));
            return false;
        }
        // The same user outside; inside it may mount.
        if (!writeProcFile("/proc/self/setgroups", "deny") || !writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1")) {
            reason = systemError(QStringLiteral("writing the user namespace's id maps"));
            return false;
        }
    }
    // Mounts made here must not travel back to the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        reason = systemError(QStringLiteral("making the mounts private"));
        return false;
    }
    // Set only after every step worked, so a failed attempt may be tried again.
    entered = true;
    reason.clear();
    return true;
}

QString why()
{
    return reason;
}

bool mount(const QString& path, qint64 bytes)
{
    if (!entered)
        return false;
    // For 262144 bytes this gives "size=262144,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        reason = systemError(QStringLiteral("mounting a tmpfs on %1").arg(path));
        return false;
    }
    return true;
}

bool bind(const QString& from, const QString& path)
{
    if (!entered)
        return false;
    if (::mount(QFile::encodeName(from).constData(), QFile::encodeName(path).constData(), nullptr, MS_BIND,
                nullptr) != 0) {
        reason = systemError(QStringLiteral("mounting %1 on %2").arg(from, path));
        return false;
    }
    return true;
}

bool setReadOnly(const QString& path, bool readOnly)
{
    if (!entered)
        return false;
    // A remount takes the whole flag set, so the flags that mount() gave are passed again.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    if (::mount(nullptr, QFile::encodeName(path).constData(), nullptr, flags, nullptr) != 0) {
        reason = systemError(QStringLiteral("remounting %1").arg(path));
        return false;
    }
    return true;
}

// Reports nothing: a failure, as on a path with nothing mounted, goes unseen.
void unmount(const QString& path)
{
    ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
}

bool fill(const QString& folder, qint64 room)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, '\0');
    // Unbuffered, so each write reaches the filesystem at once and the first short block shows
    // that it is full.
    while (filler.write(block) == block.size()) {
    }
    // A last partial page: room for a few bytes would still let a small file through.
    const QByteArray byte(1, '\0');
    while (filler.write(byte) == 1) {
    }
    // A room of zero or less keeps it full; otherwise the filler shrinks by room, never below
    // zero: 200000 bytes with room 8192 leave 191808.
    return room <= 0 || filler.resize(qMax<qint64>(0, filler.size() - room));
}

} // namespace SmallFilesystem
