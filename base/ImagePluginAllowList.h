#pragma once

#include <QByteArray>
#include <QSet>
#include <QStringList>

// Qt loads every image plug-in it finds, and each one reads any picture it recognises by
// its content, whatever the file is named: one of them (PostScript) runs a program to
// draw. The programs load only the image plug-ins they mean to read with: Qt is pointed
// at a mirror of its plug-in folders in the user's runtime folder, whose image format
// folder holds links to the allowed plug-ins alone; the icon engines are left out (the
// SVG one reads whatever a document names), every other kind of plug-in (platforms,
// styles ...) is linked as it is.
namespace ImagePluginAllowList {

// The file names of the image plug-ins the helpers read a user's pictures with.
const QStringList& allowedFiles();
// The file names of the image plug-ins vorenda's own pictures need: its resources are
// PNG and JPEG, the icon theme's PNG and XPM, which Qt reads itself, and SVG, which is
// drawn sanitised. Every other picture is made by a helper, so no other decoder is
// ever mapped into vorenda, whatever route a picture takes.
const QStringList& ownPictureFiles();

// Points Qt's plug-in search at a mirror allowing `files`, made on first use in
// `folder` (by default runtimeFolder(), that of the locks and job files). Call before
// the application object is made. False, with no image plug-in loaded at all and a
// line on standard error, when the mirror cannot be made.
bool apply(const QString& folder = QString());
bool apply(const QStringList& files, const QString& folder = QString());

// Call once the application object is made: its constructor adds the program's own
// folder to the plug-in search, where an image plug-in placed beside the program would
// be loaded. Sets the search as apply() chose it again.
void applyAgain();

// The formats (lower case, as Qt names them) that the helpers read: Qt's own, SVG and those
// of the plug-ins of allowedFiles(), known from the descriptions in the plug-in files
// without loading them, so that a program that loads fewer still knows which files
// are pictures.
const QSet<QByteArray>& helperFormats();

} // namespace ImagePluginAllowList
