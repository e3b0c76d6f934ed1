#pragma once

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"

// The items and category headers of a scene view, which the keyboard stops at and a
// screen reader reads, seen as graphics items and as objects.

inline bool isSceneStop(const QGraphicsItem* item)
{
    return item && (item->type() == AbstractThumbnailItem::Type || item->type() == CategoryHeaderItem::Type);
}

// Null for anything but an item or a header.
inline QGraphicsItem* sceneStopItem(QObject* object)
{
    if (auto* item = qobject_cast<AbstractThumbnailItem*>(object))
        return item;
    return qobject_cast<CategoryHeaderItem*>(object);
}

// Null for anything but an item or a header.
inline QObject* sceneStopObject(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    if (item->type() == AbstractThumbnailItem::Type)
        return static_cast<AbstractThumbnailItem*>(item);
    if (item->type() == CategoryHeaderItem::Type)
        return static_cast<CategoryHeaderItem*>(item);
    return nullptr;
}
