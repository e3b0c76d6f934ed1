#pragma once

// Qt's X11 platform and Xlib load the X cursor library at run time by its name, and Qt
// gives it the cursor theme the desktop's settings daemon serves (XSETTINGS
// Gtk/CursorThemeName), at its start and whenever that changes, with no check: a name that
// climbs out of the system's folders would have the library decode the user's cursor
// files in this process. The program loads its own stand-in under that name first, which
// passes on only the themes CursorThemeFolders allows. Where the stand-in cannot be put
// in place, the library is given no folder at all and draws no theme's cursor. Called
// after CursorThemeFolders::keepToSystemFolders(), before the application object
// connects to the display.
namespace CursorLibraryGuard {

void install();

} // namespace CursorLibraryGuard
