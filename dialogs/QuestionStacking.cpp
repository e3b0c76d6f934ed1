#include "QuestionStacking.h"

#include "ModalWindow.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace QuestionStacking {

void placeAbove(QWidget* question, QWidget* parent)
{
    QWidget* asker = parent ? parent->window() : QApplication::activeWindow();
    // In the layer of the panels that stay on top: a window manager keeps a window that
    // does not stay on top under them, whoever asked.
    question->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!asker || asker == question || !asker->isVisible())
        return;
    // Its dialog for the window manager (WM_TRANSIENT_FOR), which stacks it above that
    // window and keeps it there.
    asker->winId();
    question->winId();
    if (question->windowHandle() && asker->windowHandle())
        question->windowHandle()->setTransientParent(asker->windowHandle());
}

void raiseQuestions()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (qobject_cast<QDialog*>(window) || qobject_cast<ModalWindow*>(window)))
            window->raise();
    }
}

} // namespace QuestionStacking
