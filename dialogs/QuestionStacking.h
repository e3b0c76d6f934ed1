#pragma once

class QWidget;

// Where a question, message or panel stands among the windows on the screen: it is the
// dialog of the window it belongs to (WM_TRANSIENT_FOR), so the window manager keeps it
// above that window, also when that window stays on top; above other programs' windows
// it stays only when its owner does. A question under its owner cannot be seen, and the
// owner, which waits for it, looks frozen; one above every program hides the browser
// the user switched to.
namespace QuestionStacking {

// Makes `question`, a top-level window not shown yet, the dialog of the window it is
// asked from: `parent`'s window, or the active window for a question of the whole
// program (none when no window of the program is active: then it belongs to the
// program as a whole and stays above none of its windows in particular). Returns the
// window it now belongs to, if any.
QWidget* placeAbove(QWidget* question, QWidget* parent);
// The same for a panel, shown or not, that `owner` (null: the active window) opens; a
// shown panel that changes owner is shown anew, which is when the window system learns it.
// A panel that opens, or changes owner, stands centred over its owner, on the owner's
// screen (without one, on the screen under the pointer); one shown again from the
// same owner stays where the user put it.
void placePanel(QWidget* panel, QWidget* owner);
// Raises the questions and messages shown now above every other window of the
// program: for whatever has just raised windows of its own.
void raiseQuestions();

} // namespace QuestionStacking
