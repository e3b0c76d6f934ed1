#include "QuitKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Whether the X key symbol `symbol` is the Latin letter of `key`, in either case: the
// symbols of Latin letters are their character codes, as Qt's key codes of them are.
bool isLetter(quint32 symbol, int key)
{
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return false;
    return symbol == quint32(key) || symbol == quint32(key - Qt::Key_A + 'a');
}

} // namespace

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
    // A layout without Latin letters gives the key a code of its own; Qt's own shortcuts
    // still match it by the Latin letter of the same key.
    const int wanted = key[0];
    const bool matches = QKeySequence(int(modifiers) | press->key()) == key
        || (key.count() == 1 && int(modifiers) == (wanted & int(Qt::KeyboardModifierMask))
            && isLetter(press->nativeVirtualKey(), wanted & ~int(Qt::KeyboardModifierMask)));
    if (!matches)
        return QObject::eventFilter(watched, event);
    // Held down, the key repeats: one quit is enough. The quit asks its questions in
    // loops of their own, which must not run inside this key's delivery.
    if (!press->isAutoRepeat() && quit)
        QMetaObject::invokeMethod(quit.data(), &QAction::trigger, Qt::QueuedConnection);
    return true;
}
