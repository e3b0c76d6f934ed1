#include "EntryPictureFile.h"

#include "DesktopEntry.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace EntryPictureFile {

QString of(const DesktopEntry& entry)
{
    const QString file = entry.iconFile();
    return file.isEmpty() ? inPixmapFolders(entry.iconThemeName()) : file;
}

QString inPixmapFolders(const QString& name)
{
    if (!DesktopEntry::isThemeIconName(name))
        return QString();
    static const QStringList suffixes{QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm")};
    QStringList names;
    for (const QString& suffix : suffixes)
        names << name + suffix;
    // Some entries name the file with its suffix.
    for (const QString& suffix : suffixes)
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            names << name;
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& folder : folders) {
        for (const QString& file : qAsConst(names)) {
            // Only asked about, never opened: a FIFO is no regular file.
            const QFileInfo picture(folder + QStringLiteral("/pixmaps/") + file);
            if (picture.isFile())
                return picture.absoluteFilePath();
        }
    }
    return QString();
}

} // namespace EntryPictureFile
