#include "CopyOnlyDrops.h"

#include "CopyDropAction.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QValidator>

namespace {

// Whether `line` would take the text of `drop` where it stands: Qt's field inserts what
// fits its length at the pointer, and a validator that finds the result invalid undoes it,
// though the field answers as if it took the drop.
bool lineTakes(QLineEdit* line, const QDropEvent* drop)
{
    const QString dropped = drop->mimeData()->text();
    if (dropped.isEmpty() || line->isReadOnly())
        return false;
    const int room = line->maxLength() - line->text().size();
    if (room <= 0)
        return false;
    if (!line->inputMask().isEmpty() || !line->validator())
        return true;
    const int at = line->cursorPositionAt(drop->pos());
    QString result = line->text();
    result.insert(at, dropped.left(room));
    int cursor = at + qMin(room, dropped.size());
    return line->validator()->validate(result, cursor) != QValidator::Invalid;
}

} // namespace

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
    // A field that will not take the text says so while the drag is over it: on X11 the
    // source acts on the answer to the last position.
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (line && !lineTakes(line, drop)) {
        drop->ignore();
        return true;
    }
    const QString before = line ? line->text() : QString();
    // The field handles it (and the filters after this one), then the answer is mended.
    {
        const QScopedValueRollback<bool> inside(forwarding, true);
        QCoreApplication::sendEvent(watched, event);
    }
    // Qt's field answers a drop it undid as taken.
    if (line && type == QEvent::Drop && line->text() == before)
        drop->ignore();
    if (drop->isAccepted())
        acceptAsCopy(drop);
    return true;
}
