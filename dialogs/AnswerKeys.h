#pragma once

#include <functional>

class QKeyEvent;

// The keys that answer a window: Escape runs `reject`; Return and Enter press the push
// button that has the focus, as a dialog's autoDefault buttons do, and run `accept`
// only where no button has it. The key is taken. False, with the key left alone, for
// any other key.
bool handleAnswerKey(QKeyEvent* event, const std::function<void()>& accept, const std::function<void()>& reject);

// Return or Enter on a focused, enabled push button clicks it and takes the key; true
// then. Windows that are no QDialog get no autoDefault buttons from Qt.
bool pressFocusedButton(QKeyEvent* event);
