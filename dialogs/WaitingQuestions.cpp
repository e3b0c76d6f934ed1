#include "WaitingQuestions.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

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
    questions.oneAnswered();
}

void WaitingQuestions::ask(QMessageBox* box, std::function<void(QMessageBox*)> answered)
{
    WaitingQuestions& questions = instance();
    QPointer<QMessageBox> guard(box);
    const auto over = std::make_shared<bool>(false);
    const auto finish = [over, guard, answered = std::move(answered)] {
        if (*over)
            return;
        *over = true;
        QTimer::singleShot(0, &instance(), [guard, answered] {
            answered(guard.data());
            if (guard)
                guard->deleteLater();
            instance().oneAnswered();
        });
    };
    connect(box, &QDialog::finished, &questions, finish);
    connect(box, &QObject::destroyed, &questions, finish);
    box->setWindowModality(Qt::WindowModal);
    ++questions.waiting;
    box->show();
}

void WaitingQuestions::oneAnswered()
{
    if (--waiting == 0)
        emit allAnswered();
}

bool WaitingQuestions::any()
{
    return instance().waiting > 0;
}
