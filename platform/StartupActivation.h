#pragma once

#include <QByteArray>

class QWindow;

// The token a desktop launcher starts a program with (startup notification): a window
// that answers that start carries it, so a window manager that prevents focus stealing
// lets the window take the focus the user asked for by starting, and the launcher's busy
// feedback ends once the start is told complete. A second start hands its token to the
// running program, which answers with its windows. Nothing happens where the platform is
// not X11.
namespace StartupActivation {

// The token this process was started with: DESKTOP_STARTUP_ID, else
// XDG_ACTIVATION_TOKEN; empty for none or one that could not be passed on whole.
QByteArray fromEnvironment();
// Whether `token` can be passed on and named in a message: printable ASCII without
// blanks, at most 255 bytes.
bool isValid(const QByteArray& token);
// Marks `window` as the answer to the start of `token` (_NET_STARTUP_ID), before it is
// shown or activated: the window manager takes the start's time as the user's.
void mark(QWindow* window, const QByteArray& token);
// Makes the next window Qt shows the answer to the start of `token`, for a start that
// makes a new window.
void markNextWindow(const QByteArray& token);
// Tells the desktop that the start of `token` is complete ("remove:" on _NET_STARTUP_INFO).
void complete(const QByteArray& token);

} // namespace StartupActivation
