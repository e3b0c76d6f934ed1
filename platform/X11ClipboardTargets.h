#pragma once

#include <QStringList>

// The targets the owner of the CLIPBOARD selection offers, by their own names. Qt hands some
// over renamed (a browser's "text/x-moz-url" as "text/uri-list"), which hides who gave the
// data; the owner's own list tells a browser's link from a file manager's file.
namespace X11ClipboardTargets {

// Asks the owner on a connection of its own, so that the answer does not pass through
// Qt's event handling; empty where the platform is not X11, when nobody owns the
// clipboard, when this program does (its data is at hand) or when the owner does not
// answer within a few seconds.
QStringList offered();

} // namespace X11ClipboardTargets
