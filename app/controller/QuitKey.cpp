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
    // On a layout without Latin letters, Qt hands over the Latin key of a press with Ctrl.
    if (QKeySequence(int(modifiers) | press->key()) != key)
        return QObject::eventFilter(watched, event);
    // Asked as Qt asks before a shortcut: a widget that takes the key for itself says so.
    QKeyEvent override(QEvent::ShortcutOverride, press->key(), press->modifiers(), press->nativeScanCode(),
                       press->nativeVirtualKey(), press->nativeModifiers(), press->text(), press->isAutoRepeat(),
                       press->count());
    override.ignore();
    // The key reaches the window before its focus widget, which is the one to ask.
    QObject* receiver = QApplication::focusWidget();
    QCoreApplication::sendEvent(receiver ? receiver : watched, &override);
    if (override.isAccepted())
        return QObject::eventFilter(watched, event);
    // Held down, the key repeats: one quit is enough. The quit asks its questions in
    // loops of their own, which must not run inside this key's delivery.
    if (!press->isAutoRepeat() && quit)
        QMetaObject::invokeMethod(quit.data(), &QAction::trigger, Qt::QueuedConnection);
    return true;
}
