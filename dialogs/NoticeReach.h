#pragma once

#include <QList>

class QWindow;

// Every notice and question of the program reaches the user: each message box, as it is
// shown, gets an access letter on every button (in whatever language it speaks) and
// comes forward with the keyboard focus, as a pager brings a window, also while the user
// works in another program; the notices still waiting come along whenever the cabinets
// are brought forward, onto the user's desktop and above them.
namespace NoticeReach {

// Watches every message box the program shows from now on.
void install();
// Brings the message boxes shown now to the user's desktop, above the program's other
// windows; their windows, oldest first, for the activation that brings the cabinets
// (UserActivation), after theirs, so that the newest ends in front with the focus.
QList<QWindow*> comeForward();

} // namespace NoticeReach
