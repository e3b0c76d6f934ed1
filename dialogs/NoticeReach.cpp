#include "NoticeReach.h"

#include "AccessLetters.h"
#include "UserActivation.h"
#include "VirtualDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace {

// The message boxes shown, oldest first; those closed since are null.
QList<QPointer<QMessageBox>>& shownBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

class MessageBoxWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The program's own show only: the window system's (a desktop switched to, a
        // window mapped again) would answer each activation with another.
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || !box->isWindow())
            return false;
        // Shown before the window is mapped: the letters are there when the user reads it.
        AccessLetters::assign(box->buttons());
        QList<QPointer<QMessageBox>>& boxes = shownBoxes();
        boxes.removeAll(nullptr);
        boxes.removeAll(box);
        boxes.append(box);
        box->winId();
        UserActivation::asPager().activate(box->windowHandle());
        return false;
    }
};

} // namespace

namespace NoticeReach {

void install()
{
    static QPointer<MessageBoxWatch> watch;
    if (!watch && qApp) {
        watch = new MessageBoxWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

QList<QWindow*> comeForward()
{
    QList<QPointer<QMessageBox>>& boxes = shownBoxes();
    boxes.removeAll(nullptr);
    QList<QWindow*> waiting;
    for (QMessageBox* box : qAsConst(boxes)) {
        if (!box->isVisible() || !box->windowHandle())
            continue;
        VirtualDesktop::moveToCurrent(box->windowHandle());
        box->raise();
        waiting.append(box->windowHandle());
    }
    return waiting;
}

} // namespace NoticeReach
