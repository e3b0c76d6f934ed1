#pragma once

#include "UserMountableFileSystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

// A temporary folder that only root can change, as the system's data folders are: made
// beside the test program when the test runs as root and every folder above it is root's
// alone. Elsewhere it cannot be made, and reason() says why, for the test to skip with.
class RootOnlyTemporaryFolder
{
public:
    RootOnlyTemporaryFolder()
    {
        if (::geteuid() != 0) {
            why = QStringLiteral("needs to run as root, to make a folder only root can change");
            return;
        }
        const QString parent = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
        for (QFileInfo folder(parent);; folder.setFile(folder.absolutePath())) {
            const bool shared = folder.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther);
            if (folder.ownerId() != 0 || shared) {
                why = QStringLiteral("%1 is not root's alone").arg(folder.absoluteFilePath());
                return;
            }
            if (folder.isRoot())
                break;
        }
        const int fd = ::open(QFile::encodeName(parent).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const QString mount = fd < 0 ? QStringLiteral("a file system that cannot be told")
                                     : UserMountableFileSystem::reason(fd);
        if (fd >= 0)
            ::close(fd);
        if (!mount.isEmpty()) {
            why = QStringLiteral("%1 lies on %2").arg(parent, mount);
            return;
        }
        dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/root-only-XXXXXX"));
        if (!dir->isValid())
            why = QStringLiteral("cannot make a folder in %1").arg(parent);
    }

    bool isValid() const { return why.isEmpty(); }
    QString reason() const { return why; }
    QString path() const { return dir ? dir->path() : QString(); }
    QString filePath(const QString& name) const { return dir ? dir->filePath(name) : QString(); }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString why;
};
