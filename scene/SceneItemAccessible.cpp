/*
 * Exposes scene items and category headers to accessibility tools: install() registers a factory
 * that hands out SceneViewAccessible for views and SceneItemAccessible for items and headers by
 * class name. Each item interface reaches its graphics item through sceneStopItem and answers
 * parent, rect and state through the first view of that item's scene. An item with no scene or no
 * view therefore has no parent, an empty rect and is reported invisible.
 */
#include "SceneItemAccessible.h"

#include "AbstractThumbnailItem.h"
#include "AbstractThumbnailView.h"
#include "CategoryHeaderItem.h"
#include "SceneStops.h"
#include "SceneViewAccessible.h"
#include "ThumbnailItem.h"

#include <QGraphicsScene>

namespace {

QAccessibleInterface* sceneFactory(const QString& className, QObject* object)
{
    // Qt tries a factory with each class name up the object's metaobject chain, so subclasses of
    // these classes land here through their base's name; any other name yields null.
    if (className == QLatin1String("AbstractThumbnailView"))
        return new SceneViewAccessible(static_cast<AbstractThumbnailView*>(object));
    if (className == QLatin1String("AbstractThumbnailItem") || className == QLatin1String("CategoryHeaderItem"))
        return new SceneItemAccessible(object);
    return nullptr;
}

} // namespace

SceneItemAccessible::SceneItemAccessible(QObject* object)
    : QAccessibleObject(object)
{
}

void SceneItemAccessible::install()
{
    // A function-local static runs the lambda once, so repeated install() calls add the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(sceneFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

void SceneItemAccessible::focusMoved(QObject* stop)
{
    // Only while a reader listens: otherwise nobody asks, and nothing is made.
    if (!stop || !QAccessible::isActive())
        return;
    QAccessibleEvent event(stop, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QGraphicsItem* SceneItemAccessible::graphicsItem() const
{
    return sceneStopItem(object());
}

QAccessibleInterface* SceneItemAccessible::parent() const
{
    const QGraphicsItem* item = graphicsItem();
    QGraphicsScene* scene = item ? item->scene() : nullptr;
    // Only the first view of the scene is taken as parent, so a scene shown in several views
    // reports one of them.
    return scene && !scene->views().isEmpty() ? QAccessible::queryAccessibleInterface(scene->views().first())
                                              : nullptr;
}

QAccessible::Role SceneItemAccessible::role() const
{
    // A header folds and unfolds the items below it, as a tree's branch does.
    return qobject_cast<CategoryHeaderItem*>(object()) ? QAccessible::TreeItem : QAccessible::ListItem;
}

QString SceneItemAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return QString();
    if (const auto* header = qobject_cast<CategoryHeaderItem*>(object()))
        return header->getText();
    if (const auto* item = qobject_cast<ThumbnailItem*>(object()))
        return item->getText();
    return QString();
}

QRect SceneItemAccessible::rect() const
{
    const QGraphicsItem* item = graphicsItem();
    QGraphicsScene* scene = item ? item->scene() : nullptr;
    if (!scene || scene->views().isEmpty())
        return QRect();
    const QGraphicsView* view = scene->views().first();
    // Mapped from scene to viewport coordinates, then to global screen coordinates, which is what
    // rect() must return.
    const QRect inViewport = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

QAccessible::State SceneItemAccessible::state() const
{
    QAccessible::State state;
    const QGraphicsItem* item = graphicsItem();
    QGraphicsScene* scene = item ? item->scene() : nullptr;
    const QGraphicsView* view = scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    if (!view) {
        state.invisible = true;
        return state;
    }
    state.invisible = !item->isVisible() || !view->isVisible();
    state.focusable = item->flags() & QGraphicsItem::ItemIsFocusable;
    // Focused only when the view holds keyboard focus as well, since an inactive scene can still
    // report a focus item.
    state.focused = view->hasFocus() && scene->focusItem() == item;
    state.selectable = item->flags() & QGraphicsItem::ItemIsSelectable;
    state.selected = item->isSelected();
    if (const auto* header = qobject_cast<CategoryHeaderItem*>(object())) {
        state.expandable = header->canBeToggled();
        state.expanded = header->isExpanded();
        state.collapsed = !header->isExpanded();
    }
    return state;
}
