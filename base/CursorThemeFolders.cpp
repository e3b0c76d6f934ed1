#include "CursorThemeFolders.h"

#include "ChildEnvironment.h"
#include "SystemPictureFile.h"

#include <QFile>

namespace CursorThemeFolders {

namespace {

// What the library searches when the user set nothing.
constexpr char libraryDefault[] = "~/.icons:/usr/share/icons:/usr/share/pixmaps";

} // namespace

void keepToSystemFolders()
{
    const QByteArray given =
        qEnvironmentVariableIsSet("XCURSOR_PATH") ? qgetenv("XCURSOR_PATH") : QByteArray(libraryDefault);
    QList<QByteArray> kept;
    // A folder named from the home ("~") or relative to where the program started is the
    // user's. The library reads the path later, by name: each folder is given resolved, so
    // that no link changed meanwhile leads elsewhere.
    for (const QByteArray& folder : given.split(':')) {
        const QString resolved = folder.startsWith('/') ? SystemPictureFile::rootsFolder(QFile::decodeName(folder))
                                                        : QString();
        if (!resolved.isEmpty() && !resolved.contains(QLatin1Char(':')))
            kept << QFile::encodeName(resolved);
    }
    ChildEnvironment::setForThisProcessOnly("XCURSOR_PATH", kept.join(':'));
}

} // namespace CursorThemeFolders
