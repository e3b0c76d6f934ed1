#pragma once

class QWidget;

// Where a question or message stands among the program's windows: above the window it
// was asked from, also when that window is a panel that stays on top of the others.
// A question under such a panel cannot be seen, and the panel, which waits for it,
// looks frozen.
namespace QuestionStacking {

// Makes `question`, a top-level window not shown yet, stay above the window it is asked
// from: `parent`'s window, or the active window for a question of the whole program
// (none when no window of the program is active).
void placeAbove(QWidget* question, QWidget* parent);
// Raises the questions and messages shown now above every other window of the
// program: for whatever has just raised windows of its own.
void raiseQuestions();

} // namespace QuestionStacking
