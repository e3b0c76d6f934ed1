#pragma once

#include <QString>

// Whether a folder is one that neither the user nor a program the user runs can change:
// it and every folder above it owned by root and writable by no group or other user, as
// packages install the system's icon themes. A folder alone does not make its pictures
// safe to decode: SystemPictureFile asks this of the file itself and of every folder of
// its resolved path.
namespace RootOwnedFolder {

// The folder at `path`, followed through links, and every folder above it; false for a
// path that is no folder.
bool holds(const QString& path);

} // namespace RootOwnedFolder
