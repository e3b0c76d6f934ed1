#pragma once

#include <Qt>

// A view makes links to what it is given, or moves its own items itself: a drop answers
// Copy, or Link where the source offers no Copy, and never Move, which would make the
// source delete what it gave. Answered on every move of the drag too: on X11 the source
// acts on the answer to the drag's last position. False, with the event ignored, when the
// source offers neither. For QDropEvent and its kin and for QGraphicsSceneDragDropEvent.
template <typename DropEvent>
bool acceptAsCopy(DropEvent* event)
{
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
    } else if (possible & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
    } else {
        event->ignore();
        return false;
    }
    event->accept();
    return true;
}
