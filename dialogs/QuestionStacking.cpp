#include "QuestionStacking.h"

#include "ModalWindow.h"
#include "ScreenFunctions.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

#include <algorithm>

namespace QuestionStacking {

namespace {

// The window `window` belongs to: `owner`'s window, else the active one; none when
// that is `window` itself or not on the screen.
QWidget* ownerOf(QWidget* window, QWidget* owner)
{
    QWidget* found = owner ? owner->window() : QApplication::activeWindow();
    if (!found || found == window || !found->isVisible())
        return nullptr;
    return found;
}

void belongTo(QWidget* window, QWidget* owner)
{
    // A dialog stays on top only with its owner: a cabinet kept above other windows
    // keeps its questions with it; any other leaves them in the layer of the programs.
    const bool onTop = owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    Qt::WindowFlags flags = (window->windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::Dialog;
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    QWindow* before = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    QWindow* wanted = nullptr;
    if (owner) {
        owner->winId();
        wanted = owner->windowHandle();
    }
    const bool visible = window->isVisible();
    if (visible && flags == window->windowFlags() && before == wanted)
        return;
    if (visible)
        window->hide();
    // New window flags can give the widget a new native window: the transient parent
    // goes to the one it has afterwards. Without an owner Qt makes it a dialog of the
    // program's window group.
    if (flags != window->windowFlags())
        window->setWindowFlags(flags);
    window->winId();
    if (window->windowHandle())
        window->windowHandle()->setTransientParent(wanted);
    if (visible)
        window->show();
}

} // namespace

QWidget* placeAbove(QWidget* question, QWidget* parent)
{
    QWidget* owner = ownerOf(question, parent);
    belongTo(question, owner);
    return owner;
}

void placePanel(QWidget* panel, QWidget* owner)
{
    // Shown again from itself: it keeps the owner it has.
    if (!owner && panel->isVisible() && QApplication::activeWindow() == panel)
        return;
    QWidget* found = ownerOf(panel, owner);
    const QWindow* before = panel->windowHandle() ? panel->windowHandle()->transientParent() : nullptr;
    const QWindow* wanted = found ? found->windowHandle() : nullptr;
    const bool opens = !panel->isVisible() || before != wanted;
    belongTo(panel, found);
    if (opens)
        centerOverOwner(panel, found);
}

void raiseQuestions()
{
    QList<QWidget*> questions;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (qobject_cast<QDialog*>(window) || qobject_cast<ModalWindow*>(window)))
            questions << window;
    }
    // The program's list of windows has no order: each is raised after the question it
    // belongs to, so that one asked of another (a notice told after another) stays above it.
    const auto belongsToOther = [&questions](const QWidget* window) {
        const QWindow* owner = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
        return owner && std::any_of(questions.cbegin(), questions.cend(), [owner, window](const QWidget* other) {
                   return other != window && other->windowHandle() == owner;
               });
    };
    while (!questions.isEmpty()) {
        const auto free = std::find_if_not(questions.cbegin(), questions.cend(), belongsToOther);
        // Owners in a circle: any of them first.
        QWidget* next = free == questions.cend() ? questions.first() : *free;
        next->raise();
        questions.removeOne(next);
    }
}

} // namespace QuestionStacking
