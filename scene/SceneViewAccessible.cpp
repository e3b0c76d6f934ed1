/*
 * Presents a scene view as an accessible list: the widget children Qt already knows come first,
 * then every item and category header of the scene, each resolved to its SceneItemAccessible
 * through queryAccessibleInterface. Entries are collected anew on each call, so indices follow the
 * scene as it changes.
 */
#include "SceneViewAccessible.h"

#include "AbstractThumbnailView.h"
#include "SceneStops.h"

#include <QGraphicsScene>

SceneViewAccessible::SceneViewAccessible(AbstractThumbnailView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

AbstractThumbnailView* SceneViewAccessible::view() const
{
    return static_cast<AbstractThumbnailView*>(widget());
}

QList<QGraphicsItem*> SceneViewAccessible::entriesOf(const AbstractThumbnailView* view)
{
    QList<QGraphicsItem*> entries;
    if (!view || !view->scene())
        return entries;
    // Every caller collects in the same stacking order, so child(i) and indexOfChild agree while
    // the scene is unchanged.
    const QList<QGraphicsItem*> all = view->scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : all) {
        if (isSceneStop(item))
            entries.append(item);
    }
    return entries;
}

int SceneViewAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + entriesOf(view()).size();
}

QAccessibleInterface* SceneViewAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const QList<QGraphicsItem*> entries = entriesOf(view());
    // Example: with 2 widget children and 5 entries, index 4 is entry 2 and index 7 returns null.
    return index - widgets < entries.size()
               ? QAccessible::queryAccessibleInterface(sceneStopObject(entries.at(index - widgets)))
               : nullptr;
}

int SceneViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int widgets = QAccessibleWidget::childCount();
    const int at = QAccessibleWidget::indexOfChild(child);
    if (at >= 0 || !child)
        return at;
    const QList<QGraphicsItem*> entries = entriesOf(view());
    for (int i = 0; i < entries.size(); ++i) {
        if (sceneStopObject(entries.at(i)) == child->object())
            return widgets + i;
    }
    return -1;
}

QAccessibleInterface* SceneViewAccessible::focusChild() const
{
    const AbstractThumbnailView* shown = view();
    // Only the scene's focus item counts, and only while the view has focus; otherwise the
    // widget's own answer stands.
    QGraphicsItem* focused = shown->hasFocus() && shown->scene() ? shown->scene()->focusItem() : nullptr;
    if (isSceneStop(focused))
        return QAccessible::queryAccessibleInterface(sceneStopObject(focused));
    return QAccessibleWidget::focusChild();
}
