#include "BarMenuWalk.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

BarMenuWalk::BarMenuWalk(QMenu* menu, bool byKeyboard)
    : QObject(menu)
    , menu(menu)
{
    // Keys go to whichever menu of the chain is open last: submenus are built as the
    // user opens them, so they are watched from the application.
    qApp->installEventFilter(this);
    // The menu's own loop runs this once the menu shows.
    if (byKeyboard)
        QTimer::singleShot(0, this, &BarMenuWalk::highlightFirstEntry);
}

BarMenuWalk::~BarMenuWalk()
{
    qApp->removeEventFilter(this);
}

void BarMenuWalk::highlightFirstEntry()
{
    if (!menu->isVisible() || menu->activeAction())
        return;
    // Down in a menu with nothing highlighted highlights its first entry, and opens no
    // submenu of it, as setActiveAction() would.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
}

bool BarMenuWalk::isOurs(const QObject* object) const
{
    for (; object; object = object->parent()) {
        if (object == menu)
            return true;
        if (!qobject_cast<const QMenu*>(object))
            return false;
    }
    return false;
}

bool BarMenuWalk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isOurs(watched))
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* current = static_cast<QMenu*>(watched);
    const bool mirrored = current->isRightToLeft();
    int towards = key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Left ? -1 : 0;
    if (mirrored)
        towards = -towards;
    if (towards == 0)
        return false;
    // Into the highlighted entry's own submenu, or out of a submenu: the menu's own keys.
    const QAction* active = current->activeAction();
    if (towards == 1 && active && active->menu() && active->isEnabled())
        return false;
    if (towards == -1 && current != menu)
        return false;
    chosenStep = towards == 1 ? Next : Previous;
    // The open submenus close with it, the last opened first.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!isOurs(popup))
            break;
        popup->close();
        if (popup == menu)
            break;
    }
    return true;
}
