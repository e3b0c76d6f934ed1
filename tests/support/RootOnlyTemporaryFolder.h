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
// beside the test program when the test runs as root, every folder above it is root's
// alone and none lies on a file system a user can mount (a build on a nosuid /tmp).
// Elsewhere it cannot be made, and reason() says why, for the test to skip with.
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
            const QString mount = mountOf(folder.absoluteFilePath());
            if (!mount.isEmpty()) {
                why = QStringLiteral("%1 lies on %2").arg(folder.absoluteFilePath(), mount);
                return;
            }
            if (folder.isRoot())
                break;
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
    static QString mountOf(const QString& folder)
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return QStringLiteral("a file system that cannot be told");
        const QString why = UserMountableFileSystem::reason(fd);
        ::close(fd);
        return why;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString why;
};
