#include "QtIconFolders.h"

#include <QIcon>

namespace QtIconFolders {

void closeAll()
{
    // An empty list means Qt's own folders, so each list names a resource folder that
    // does not exist, which touches no file.
    QIcon::setThemeSearchPaths({QStringLiteral(":/no-icon-themes")});
    // Nor the pixmaps folder, for a name that no theme holds.
    QIcon::setFallbackSearchPaths({QStringLiteral(":/no-pixmaps-folder")});
}

} // namespace QtIconFolders
