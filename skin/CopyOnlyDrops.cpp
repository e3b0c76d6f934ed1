#include "CopyOnlyDrops.h"

#include "CopyDropAction.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

CopyOnlyDrops::CopyOnlyDrops(QObject* parent)
    : QObject(parent)
{
}

void CopyOnlyDrops::install(QWidget* field)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    QWidget* target = area ? area->viewport() : field;
    // Once is enough: a second filter would only answer again.
    if (target->findChild<CopyOnlyDrops*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    target->installEventFilter(new CopyOnlyDrops(target));
}

void CopyOnlyDrops::installOnTextFields(QWidget* window)
{
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        if (line->acceptDrops())
            install(line);
    }
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if ((qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area)) && area->viewport()->acceptDrops())
            install(area);
    }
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
