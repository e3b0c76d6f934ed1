#include "AnswerKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

bool pressFocusedButton(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    event->accept();
    button->click();
    return true;
}

bool handleAnswerKey(QKeyEvent* event, const std::function<void()>& accept, const std::function<void()>& reject)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!pressFocusedButton(event))
            accept();
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}
