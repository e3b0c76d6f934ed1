/*
 * Climbs from the canonical path up to "/", returning false at the first step that is missing, is
 * not a folder, is not owned by root, or is writable by group or others.
 */
#include "RootOwnedFolder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace RootOwnedFolder {

bool holds(const QString& path)
{
    QString folder = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (;;) {
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != 0 || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return false;
        if (folder == QLatin1String("/"))
            return true;
        const int slash = folder.lastIndexOf(QLatin1Char('/'));
        // Each step cuts at the last slash: "/usr/share" becomes "/usr", and then a slash at index
        // 0 gives "/".
        folder = slash <= 0 ? QStringLiteral("/") : folder.left(slash);
    }
}

} // namespace RootOwnedFolder
