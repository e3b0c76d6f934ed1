#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <sys/types.h>

// A picture file that no one but root can change, read once: the only way this program
// decodes a picture file that is not its own resource. The path is resolved through
// every link; the file and every folder of the resolved path must be owned by root and
// writable by no group or other user (a sticky folder open to all does not pass), and
// none may lie on a file system an ordinary user can mount or fill, which reports
// whatever owner its mounter likes (UserMountableFileSystem). The
// file is opened once, without following a last link and without blocking, must be a
// regular file, and its bytes are read through that descriptor: what is decoded is what
// was checked, whatever the path names later. Anything that does not pass is made by the
// image helper instead.
class SystemPictureFile
{
public:
    // Far above any icon a theme holds, far below what would cost the program.
    static constexpr qint64 MOST_BYTES = 8 * 1024 * 1024;
    static constexpr int MOST_SIDE = 4096;

    SystemPictureFile() = default;
    // Checks `path` and reads it when it passes.
    explicit SystemPictureFile(const QString& path);
    // Whether `path` passes, without reading it.
    static bool passes(const QString& path);
    // The folder `path` resolved through every link, when it and every folder above it
    // pass as a picture file's folders do; else empty.
    static QString rootsFolder(const QString& path);

    bool isValid() const { return valid; }
    // Why the file did not pass; empty when it did.
    QString refusal() const { return why; }
    // Whether it was refused for lying on a file system a user can mount, though its
    // owner and modes may look root's alone.
    bool onUsersMount() const { return usersMount; }
    // The path with every link resolved.
    QString resolvedPath() const { return resolved; }
    const QByteArray& bytes() const { return content; }
    // The file read, as it lay on its device.
    dev_t device() const { return deviceId; }
    ino_t inode() const { return inodeId; }

    // The picture decoded from the bytes read, by the resolved name's suffix (PNG, XPM);
    // null when it is none, or its sides exceed MOST_SIDE.
    QImage image() const;

private:
    // Opens the resolved file and checks it and its folders; the descriptor, or -1 with
    // `why` set.
    int openChecked(const QString& path);

    bool valid = false;
    bool usersMount = false;
    QString why;
    QString resolved;
    QByteArray content;
    qint64 measured = 0;
    dev_t deviceId = 0;
    ino_t inodeId = 0;
};
