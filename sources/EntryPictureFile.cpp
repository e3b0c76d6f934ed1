#include "EntryPictureFile.h"

#include "DesktopEntry.h"
#include "ThemeIconLookup.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace EntryPictureFile {

QString of(const DesktopEntry& entry)
{
    const QString file = entry.iconFile();
    if (!file.isEmpty())
        return file;
    const QString name = entry.iconThemeName();
    if (!DesktopEntry::isThemeIconName(name))
        return QString();
    // A theme's file the user can change is made by the image helper as well; one of
    // the system's is drawn from the theme.
    const QString themed = ThemeIconLookup::system().file(name, 256);
    if (!themed.isEmpty())
        return ThemeIconLookup::isSystemFile(themed) ? QString() : themed;
    return inPixmapFolders(name);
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
