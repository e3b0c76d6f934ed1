#include "CopyOnlyDrops.h"

#include "CopyDropAction.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QScopedValueRollback>

CopyOnlyDrops::CopyOnlyDrops(QObject* parent)
    : QObject(parent)
{
}

void CopyOnlyDrops::install(QWidget* field)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    QWidget* target = area ? area->viewport() : field;
    target->installEventFilter(new CopyOnlyDrops(target));
}

bool CopyOnlyDrops::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (forwarding || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    QObject* source = drop->source();
    if (source && (source == watched || source == watched->parent()))
        return QObject::eventFilter(watched, event);
    // Refused before the field inserts anything.
    if (!(drop->possibleActions() & (Qt::CopyAction | Qt::LinkAction))) {
        drop->ignore();
        return true;
    }
    // The field handles it (and the filters after this one), then the answer is mended.
    {
        const QScopedValueRollback<bool> inside(forwarding, true);
        QCoreApplication::sendEvent(watched, event);
    }
    if (drop->isAccepted())
        acceptAsCopy(drop);
    return true;
}
