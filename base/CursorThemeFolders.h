#pragma once

#include <QByteArray>

// The folders the X cursor library takes cursor themes from, which Qt's X11 platform
// loads into this process: kept to folders only root can change, and the theme to a
// plain name whose folders, and those of the themes it inherits, lie in them, so that
// no cursor file of the user's own themes is decoded here. The user's setting still
// reaches the programs this one starts. Set before the application object connects to
// the display.
namespace CursorThemeFolders {

void keepToSystemFolders();
// Whether the library may be given `theme` later, as Qt gives it the desktop's setting:
// checked as keepToSystemFolders() checks the first, in the folders it kept; a name that
// is not allowed is told with a log line.
bool allowsLaterTheme(const QByteArray& theme);

} // namespace CursorThemeFolders
