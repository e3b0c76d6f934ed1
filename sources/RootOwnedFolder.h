#pragma once

#include <QString>

// Whether a folder is one that neither the user nor a program the user runs can change:
// it and every folder above it owned by root and writable by no group or other user, as
// packages install the system's icon themes. Only pictures of such folders are decoded
// in this program; a picture anywhere else is made by the image helper.
namespace RootOwnedFolder {

// The folder at `path`, followed through links, and every folder above it; false for a
// path that is no folder.
bool holds(const QString& path);

} // namespace RootOwnedFolder
