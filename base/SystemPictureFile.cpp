/*
 * Carries out SystemPictureFile's checks on descriptors rather than names. openChecked() resolves
 * the path with realpath, walks the resolved folders from the root, then opens the file and checks
 * it by fstat, recording the size, device and inode it saw. The constructor reads through that
 * same descriptor and keeps the bytes only when they do not exceed the measured size; passes()
 * runs the checks and closes at once; rootsFolder() walks a folder's own chain; image() decodes
 * the kept bytes by suffix within a side bound.
 */
#include "SystemPictureFile.h"

#include "UserMountableFileSystem.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool rootOnly(const struct stat& status)
{
    // Owned by uid 0 with neither group nor other write bit; the owner's bits and the sticky bit
    // are not looked at, so mode 1777 fails on its other write bit.
    return status.st_uid == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folders of `resolved` (a path without links), from "/" down to the file's own,
// each judged through a descriptor of its own: its owner, its modes and its file system.
bool foldersAreRootOnly(const QByteArray& resolved, QString& why, bool& usersMount)
{
    // slash ends the prefix being judged: 0 stands for the root, then each later '/' gives the
    // prefix before it. For "/usr/share/x.png" the folders are "/", "/usr" and "/usr/share"; the
    // name after the last '/' is not judged here.
    int slash = 0;
    while (slash >= 0) {
        const QByteArray folder = slash == 0 ? QByteArray("/") : resolved.left(slash);
        // O_PATH needs no read right on the folder; a link opened under O_NOFOLLOW is no folder,
        // and the S_ISDIR check below refuses it.
        const int fd = ::open(folder.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || !rootOnly(status)) {
            why = QStringLiteral("the folder %1 is not root's alone").arg(QFile::decodeName(folder));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        // The mount is judged on the very descriptor whose owner and modes passed, so both checks
        // see one folder.
        const QString mount = UserMountableFileSystem::reason(fd, status);
        ::close(fd);
        if (!mount.isEmpty()) {
            why = QStringLiteral("the folder %1 lies on %2").arg(QFile::decodeName(folder), mount);
            usersMount = true;
            return false;
        }
        slash = resolved.indexOf('/', slash + 1);
    }
    return true;
}

} // namespace

SystemPictureFile::SystemPictureFile(const QString& path)
{
    // On refusal why is already set and valid stays false.
    const int fd = openChecked(path);
    if (fd < 0)
        return;
    // One byte past the size measured tells a file that grew since.
    QByteArray read(int(measured + 1), Qt::Uninitialized);
    qint64 done = 0;
    // Reads until the buffer is full or the file ends, retrying a read interrupted by a signal.
    while (done < read.size()) {
        const ssize_t got = ::read(fd, read.data() + done, size_t(read.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = QStringLiteral("cannot be read");
            ::close(fd);
            return;
        }
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    // A file that shrank keeps its shorter bytes; one that grew past the measured size is refused.
    if (done > measured) {
        why = QStringLiteral("grew while it was read");
        return;
    }
    read.truncate(int(done));
    content = std::move(read);
    valid = true;
}

bool SystemPictureFile::passes(const QString& path)
{
    // A local object, so the refusal reason goes with it; only the result is returned.
    SystemPictureFile checked;
    const int fd = checked.openChecked(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QString SystemPictureFile::rootsFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // realpath needs the path to exist; an empty name or a failing call gives an empty result.
    char* real = name.isEmpty() ? nullptr : ::realpath(name.constData(), nullptr);
    if (!real)
        return QString();
    const QByteArray resolved(real);
    std::free(real);
    QString why;
    // For "/usr/share" the walk covers "/", "/usr" and "/usr/share"; a path leading to a file
    // fails, as the file is no folder.
    bool usersMount = false;
    // The trailing slash makes the folder itself the last one judged.
    return foldersAreRootOnly(resolved + '/', why, usersMount) ? QFile::decodeName(resolved) : QString();
}

int SystemPictureFile::openChecked(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    char* real = name.isEmpty() ? nullptr : ::realpath(name.constData(), nullptr);
    if (!real) {
        why = QStringLiteral("does not lead to a file");
        return -1;
    }
    const QByteArray resolvedName(real);
    std::free(real);
    // Kept even on refusal, so resolvedPath() names what was judged.
    resolved = QFile::decodeName(resolvedName);
    // The folders first: once they are root's alone, no one else can swap what they hold.
    if (!foldersAreRootOnly(resolvedName, why, usersMount))
        return -1;
    // O_NOFOLLOW refuses a link put in place after realpath ran, and O_NONBLOCK keeps a FIFO from
    // holding up the open.
    const int fd = ::open(resolvedName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("cannot be opened");
        return -1;
    }
    struct stat status {};
    // The checks run in turn and stop at the first failure, the size bound last; any failure
    // closes the descriptor below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = QStringLiteral("is no regular file");
    } else if (!rootOnly(status)) {
        why = QStringLiteral("is not root's alone");
    } else if (const QString mount = UserMountableFileSystem::reason(fd, status); !mount.isEmpty()) {
        why = QStringLiteral("lies on %1").arg(mount);
        usersMount = true;
    } else if (status.st_size > MOST_BYTES) {
        why = QStringLiteral("larger than %1 bytes").arg(MOST_BYTES);
    } else {
        // The size seen here is what the constructor measures its read against.
        measured = status.st_size;
        deviceId = status.st_dev;
        inodeId = status.st_ino;
        return fd;
    }
    ::close(fd);
    return -1;
}

QImage SystemPictureFile::image() const
{
    if (!valid)
        return QImage();
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    const int dot = resolved.lastIndexOf(QLatin1Char('.'));
    // Lower-cased suffix of the resolved path: "/x/Icon.PNG" gives "png"; a name without a dot
    // gives an empty format.
    const QByteArray format = dot < 0 ? QByteArray() : resolved.mid(dot + 1).toLower().toLatin1();
    QImageReader reader(&buffer, format);
    // The content is not sniffed, so a file is decoded only as the format its suffix names.
    reader.setDecideFormatFromContent(false);
    // Read from the header before decoding; a size the reader cannot tell is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MOST_SIDE || size.height() > MOST_SIDE)
        return QImage();
    return reader.read();
}
