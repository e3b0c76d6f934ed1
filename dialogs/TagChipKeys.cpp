/*
 * Watches the key presses of one thumbnail view, which is its parent. An unmodified Space or
 * Select toggles the focused tag chip and is announced by toggled(); other keys pass on to the
 * view.
 */
#include "TagChipKeys.h"

#include "AbstractThumbnailView.h"
#include "TagItem.h"

#include <QGraphicsScene>
#include <QKeyEvent>

TagChipKeys::TagChipKeys(AbstractThumbnailView* view)
    : QObject(view)
    , view(view)
{
    view->installEventFilter(this);
}

TagItem* TagChipKeys::focusedChip(const AbstractThumbnailView* view)
{
    const QGraphicsItem* focused = view && view->scene() ? view->scene()->focusItem() : nullptr;
    // The type check comes before the casts, so only thumbnail items are cast; qobject_cast then
    // gives null for a thumbnail that is no TagItem.
    if (!focused || !focused->isVisible() || focused->type() != AbstractThumbnailItem::Type)
        return nullptr;
    return qobject_cast<TagItem*>(static_cast<AbstractThumbnailItem*>(const_cast<QGraphicsItem*>(focused)));
}

bool TagChipKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) || key->modifiers() != Qt::NoModifier)
        return false;
    if (TagItem* chip = focusedChip(view)) {
        chip->setTagSelected(!chip->isTagSelected());
        emit toggled(chip);
    }
    // Space is taken even when no chip has the focus, so the view never gets it.
    return true;
}
