#pragma once

#include <QStringList>

#include <optional>

// The targets the owner of the CLIPBOARD selection offers, by their own names. Qt hands some
// over renamed (a browser's "text/x-moz-url" as "text/uri-list"), which hides who gave the
// data; the owner's own list tells a browser's link from a file manager's file.
namespace X11ClipboardTargets {

// Asks the owner on a connection of its own, so that the answer does not pass through
// Qt's event handling; empty where the platform is not X11 or when this program owns the
// clipboard (its data is at hand); nothing when the list is unknown: nobody owns the
// clipboard, or the owner refuses, answers in parts or not within a few seconds.
std::optional<QStringList> offered();

} // namespace X11ClipboardTargets
