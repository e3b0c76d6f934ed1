#pragma once

#include <QString>

class DesktopEntry;

// The picture file that stands for a desktop entry's icon when no system icon theme
// holds it: the entry's absolute "Icon" path, or for a theme name the theme's file in
// a folder the user can change (ThemeIconLookup), else the file of that name in the
// "pixmaps" folders of the XDG data folders, where older programs put their icons.
// Such a file may be anything, so the image helper makes its picture; this program
// decodes only what the icon themes hold.
namespace EntryPictureFile {

// The entry's picture file; empty when its icon names no file.
QString of(const DesktopEntry& entry);
// The file for the theme icon name `name` in the pixmaps folders; empty when there is
// none (or `name` is no theme name).
QString inPixmapFolders(const QString& name);

} // namespace EntryPictureFile
