#pragma once

#include <QObject>

#include <functional>

class QMessageBox;

// The questions that wait for an answer now. A question waits in a loop of its own and is
// modal to its owner's window alone, so the status icon's menu and the program's other
// windows answer meanwhile: what is asked from there while a question waits (a quit) asks
// here whether one does, and waits for the last answer before it goes on.
class WaitingQuestions : public QObject
{
    Q_OBJECT

public:
    static WaitingQuestions& instance();

    // Shows `box` and waits until it is answered, it is deleted or the program's loop ends.
    // A question asked meanwhile by wait() opens inside this wait: this caller goes on only
    // once that one is answered too.
    static void wait(QMessageBox* box);
    // Shows `box` and returns at once: the caller goes on when its own question is answered,
    // whatever else waits then. `answered` runs once it is, after the box's own handling of
    // the click, with the box (null when it went with its parent); the box is deleted after.
    static void ask(QMessageBox* box, std::function<void(QMessageBox*)> answered);
    // Whether a question waits for its answer now.
    static bool any();

signals:
    // The last question waiting was answered: none waits now.
    void allAnswered();

private:
    WaitingQuestions() = default;
    void oneAnswered();

    int waiting = 0;
};
