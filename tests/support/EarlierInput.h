#pragma once

// For a test whose own widgets take keys from the X keyboard: waits until the input sent
// before (xdotool's keys) has reached them. The X server hands a client its input in the
// order it came, so once a pointer move sent after it arrives, so has all before it: a
// test can then tell that a key's release changed nothing.

#include "RunningVorenda.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace EarlierInput {

// Sees the pointer moves that come from the X server.
class MoveWatch : public QObject
{
public:
    bool moved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && event->spontaneous())
            moved = true;
        return QObject::eventFilter(watched, event);
    }
};

// Moves the pointer over `widget`, a shown widget of this process, and waits until the
// move arrives.
inline bool arrived(QWidget* widget)
{
    MoveWatch watch;
    qApp->installEventFilter(&watch);
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    // A move to where the pointer stands would send nothing.
    const QPoint to = QCursor::pos() == centre ? centre + QPoint(1, 1) : centre;
    const bool done = RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(to.x()),
                                               QString::number(to.y())})
        && QTest::qWaitFor([&watch] { return watch.moved; });
    qApp->removeEventFilter(&watch);
    return done;
}

} // namespace EarlierInput
