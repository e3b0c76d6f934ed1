#include "UserMountableFileSystem.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// FUSE_SUPER_MAGIC: every FUSE mount, fuseblk and fuse.* subtypes alike.
constexpr long fuseMagic = 0x65735546;
// The kernel's ST_VALID: f_flags holds the mount's flags (every kernel since 2.6.36).
constexpr unsigned long flagsValid = 0x0020;
// Far beyond the mount table of any machine.
constexpr qint64 mostMountTableBytes = 16 * 1024 * 1024;

QByteArray readAll(int fd, qint64 most)
{
    QByteArray all;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || all.size() + got > most)
            break;
        all.append(chunk, int(got));
    }
    return all;
}

QByteArray readSmallFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return QByteArray();
    const QByteArray content = readAll(fd, 64);
    ::close(fd);
    return content.trimmed();
}

// A mount point of mountinfo, its octal escapes (\040 for a space) undone.
QByteArray unescaped(const QByteArray& field)
{
    QByteArray plain;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                plain.append(char(code));
                i += 3;
                continue;
            }
        }
        plain.append(field.at(i));
    }
    return plain;
}

bool isRemovableMediaFolder(const QByteArray& mountPoint)
{
    for (const char* folder : {"/media", "/run/media"}) {
        const QByteArray prefix(folder);
        if (mountPoint == prefix || mountPoint.startsWith(prefix + '/'))
            return true;
    }
    return false;
}

// What the mount table and /sys tell of `device`, computed once per device.
class DeviceVerdicts
{
public:
    QString of(dev_t device)
    {
        QMutexLocker lock(&mutex);
        if (tableChanged())
            verdicts.clear();
        const auto known = verdicts.constFind(device);
        if (known != verdicts.constEnd())
            return known.value();
        if (verdicts.size() >= 1024)
            verdicts.clear();
        return verdicts[device] = judge(device);
    }

private:
    // True when a mount came or went since the last call (the kernel marks the open
    // table with POLLPRI), and on the first call.
    bool tableChanged()
    {
        if (table < 0) {
            table = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
            return true;
        }
        pollfd watched{table, POLLPRI, 0};
        return ::poll(&watched, 1, 0) != 0;
    }

    QString judge(dev_t device) const
    {
        const QString mounted = mountedForRemoval(device);
        if (!mounted.isEmpty())
            return mounted;
        if (major(device) == 0)
            return QString();
        // A partition's folder lies in its disk's, which tells whether it is removable.
        const QByteArray folder = "/sys/dev/block/" + QByteArray::number(major(device)) + ':'
            + QByteArray::number(minor(device));
        QByteArray removable = readSmallFile(folder + "/removable");
        if (removable.isEmpty())
            removable = readSmallFile(folder + "/../removable");
        return removable == "1" ? QStringLiteral("a removable device") : QString();
    }

    // A mount of `device` in the folders where removable media are mounted for the user.
    QString mountedForRemoval(dev_t device) const
    {
        if (table < 0 || ::lseek(table, 0, SEEK_SET) != 0)
            return QString();
        const QByteArray id = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
        const QList<QByteArray> lines = readAll(table, mostMountTableBytes).split('\n');
        for (const QByteArray& line : lines) {
            // ID, parent ID, major:minor, root, mount point, ...
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 5 || fields.at(2) != id)
                continue;
            const QByteArray mountPoint = unescaped(fields.at(4));
            if (isRemovableMediaFolder(mountPoint))
                return QStringLiteral("removable media mounted at %1").arg(QFile::decodeName(mountPoint));
        }
        return QString();
    }

    QMutex mutex;
    int table = -1;
    QHash<dev_t, QString> verdicts;
};

} // namespace

namespace UserMountableFileSystem {

QString reason(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return QStringLiteral("a file system that cannot be told");
    return reason(fd, status);
}

QString reason(int fd, const struct stat& status)
{
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return QStringLiteral("a file system that cannot be told");
    if (system.f_type == fuseMagic)
        return QStringLiteral("a FUSE file system");
    // Flags a user's mount has: mount(8) adds them for a "user" or "users" entry of
    // fstab, fusermount for FUSE, udisks for removable media.
    if (system.f_flags & flagsValid) {
        if (system.f_flags & ST_NOSUID)
            return QStringLiteral("a file system mounted nosuid");
        if (system.f_flags & ST_NODEV)
            return QStringLiteral("a file system mounted nodev");
    }
    static DeviceVerdicts devices;
    return devices.of(status.st_dev);
}

} // namespace UserMountableFileSystem
