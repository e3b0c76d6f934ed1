#include "WaitingQuestions.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

WaitingQuestions& WaitingQuestions::instance()
{
    static WaitingQuestions questions;
    return questions;
}

void WaitingQuestions::wait(QMessageBox* box)
{
    WaitingQuestions& questions = instance();
    QEventLoop loop;
    QPointer<QMessageBox> guard(box);
    connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Modal to the window it is asked from (QuestionStacking made that its owner), never
    // to the whole program: exec() would block the status icon's window with the rest.
    box->setWindowModality(Qt::WindowModal);
    ++questions.waiting;
    box->show();
    // A box closed while it was being shown waits for nothing.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (--questions.waiting == 0)
        emit questions.allAnswered();
}

bool WaitingQuestions::any()
{
    return instance().waiting > 0;
}
