#include "QuitKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

QuitKey::QuitKey(const QKeySequence& key, QAction* quit, QObject* parent)
    : QObject(parent)
    , key(key)
    , quit(quit)
{
    qApp->installEventFilter(this);
}

bool QuitKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || key.isEmpty())
        return QObject::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (QKeySequence(int(modifiers) | press->key()) != key)
        return QObject::eventFilter(watched, event);
    // Held down, the key repeats: one quit is enough. The quit asks its questions in
    // loops of their own, which must not run inside this key's delivery.
    if (!press->isAutoRepeat() && quit)
        QMetaObject::invokeMethod(quit.data(), &QAction::trigger, Qt::QueuedConnection);
    return true;
}
