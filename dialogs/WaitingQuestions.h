#pragma once

#include <QObject>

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
    static void wait(QMessageBox* box);
    // Whether a question waits for its answer now.
    static bool any();

signals:
    // The last question waiting was answered: none waits now.
    void allAnswered();

private:
    WaitingQuestions() = default;

    int waiting = 0;
};
