/*
 * Base for the thumbnail views: a QGraphicsView with a scene it parents, an item model, a drop
 * indicator and category entries that hold items and headers. The constructor sets the view's
 * behaviour, creates these parts and registers the view with ThumbnailViewRegistry. The destructor
 * takes them apart in an order that lets the scene delete its own items in one clear(). Most
 * setters store a value and then repaint the viewport or run updateLayout() again; the selection
 * setters also switch the drag mode. The item order is cached, and modelRowCount() rebuilds it
 * through getAllItems() while itemOrderValid is false.
 */
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"
#include "DropIndicatorItem.h"
#include "EditorItem.h"
#include "SceneItemAccessible.h"
#include "TextItem.h"
#include "ThumbnailItemModel.h"
#include "ThumbnailViewRegistry.h"
#include "X11DragTypes.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsScene>

namespace {
// Signal arguments must be known by name for queued connections and signal spies.
void registerSceneMetaTypes()
{
    // A function-local static, so the registrations run once, on the first view constructed.
    static const bool registered = [] {
        qRegisterMetaType<AbstractThumbnailItem*>("AbstractThumbnailItem*");
        qRegisterMetaType<AbstractThumbnailView*>("AbstractThumbnailView*");
        qRegisterMetaType<CategoryHeaderItem*>("CategoryHeaderItem*");
        qRegisterMetaType<QList<AbstractThumbnailItem*>>("QList<AbstractThumbnailItem*>");
        return true;
    }();
    Q_UNUSED(registered)
}
}

AbstractThumbnailView::AbstractThumbnailView(QWidget* parent)
    : QGraphicsView(parent)
    , gridPen(QBrush(Qt::darkGray), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , boxPen(gridPen)
    , margin(0.0)
{
    registerSceneMetaTypes();
    SceneItemAccessible::install();
    setObjectName(QStringLiteral("abstractthumbnailview"));
    setFrameStyle(QFrame::NoFrame);
    // Both scroll bars are off during construction; showEvent() turns the vertical one to
    // as-needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rubber-band selection starts on; the selection setters switch between it and NoDrag.
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemBoundingRect);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setCacheMode(QGraphicsView::CacheNone);
    // Calls this class's two-argument setter, so backgroundStyle starts as StretchBackground, and
    // with no texture no pixmap is built.
    setBackgroundBrush(QBrush(Qt::NoBrush), StretchBackground);
    setForegroundBrush(QBrush(Qt::NoBrush));
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setAcceptDrops(true);
    // Starts the XDND type watcher for the whole process; calls from later views do nothing.
    X11DragTypes::watch();
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);

    // Hidden at first. It is replaced in setDropIndicator() and deleted in the destructor unless
    // the scene holds it.
    dropIndicator = new DropIndicatorItem;
    dropIndicator->hide();

    auto* graphicsScene = new QGraphicsScene(this);
    // With no index, the scene looks through its items in a list rather than keeping an index up
    // to date as the layout moves them.
    graphicsScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    // A scene rect set explicitly stops the scene from growing to fit its items' bounds.
    graphicsScene->setSceneRect(QRectF(0.0, 0.0, 0.0, 0.0));
    setScene(graphicsScene);
    connect(graphicsScene, &QGraphicsScene::focusItemChanged, this, &AbstractThumbnailView::followFocusItem);
    setSceneRect(graphicsScene->sceneRect());

    itemModel = new ThumbnailItemModel(this);
    // Removed from the registry first thing in the destructor.
    ThumbnailViewRegistry::add(this);
}

AbstractThumbnailView::~AbstractThumbnailView()
{
    ThumbnailViewRegistry::remove(this);
    // Items and headers in the scene leave with its clear(), all at once: one by one,
    // the scene looks each up in its lists. The entries delete only what it does not hold.
    const QList<CategoryItem*> entries = categories.values();
    // The maps are emptied before the entries are deleted, so nothing can look up an entry once it
    // is gone.
    categories.clear();
    rootCategories.clear();
    categoryPaths.clear();
    lastLaidOutCategory = nullptr;
    currentItem = nullptr;
    QGraphicsScene* own = scene();
    for (CategoryItem* entry : entries) {
        for (AbstractThumbnailItem* item : qAsConst(entry->items)) {
            if (!item)
                continue;
            // Items that the scene will delete lose their pointer back to the view first.
            item->view = nullptr;
            // Items in another scene, or in none, are deleted here; those in this scene are left
            // for clear().
            if (!own || item->scene() != own)
                delete item;
        }
        entry->items.clear();
        // The header is nulled so that deleting the entry leaves the scene's header alone.
        if (own && entry->header && entry->header->scene() == own)
            entry->header = nullptr;
    }
    qDeleteAll(entries);
    // Deleted here only when outside this scene; inside it, clear() takes it.
    if (!own || !dropIndicator || dropIndicator->scene() != own)
        delete dropIndicator;
    if (own)
        own->clear();
}

void AbstractThumbnailView::setGridPen(const QPen& pen)
{
    gridPen = pen;
    viewport()->update();
}

void AbstractThumbnailView::setBoxPen(const QPen& pen)
{
    boxPen = pen;
    viewport()->update();
}

void AbstractThumbnailView::setBackgroundBrush(const QBrush& brush, BackgroundStyle style)
{
    QGraphicsView::setBackgroundBrush(brush);
    backgroundStyle = style;
    // A new picture must not be shown through the old one's fitted copy.
    backgroundPixmap = QPixmap();
    if (brush.style() == Qt::TexturePattern)
        rebuildBackgroundPixmap();
    viewport()->update();
}

void AbstractThumbnailView::setAllowItemSelection(bool on)
{
    // Turning selection off also turns multi-selection off. The drag mode follows
    // allowMultiSelection only.
    allowItemSelection = on;
    if (!on)
        allowMultiSelection = false;
    setDragMode(allowMultiSelection ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
}

void AbstractThumbnailView::setAllowMultiSelection(bool on)
{
    allowMultiSelection = on;
    setDragMode(on ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
}

void AbstractThumbnailView::setReadOnly(bool on)
{
    readOnly = on;
    // Every edit in place marks the view while it is open.
    if (!on || !editing || !scene())
        return;
    // Ending an edit without Return drops what was typed. An editor's end may delete
    // it, so each is held by a guard.
    QList<QPointer<QObject>> open;
    // The editors are collected first and ended afterwards, because ending an edit may change the
    // scene's items.
    const QList<QGraphicsItem*> items = scene()->items();
    for (QGraphicsItem* item : items) {
        if (auto* editor = qgraphicsitem_cast<EditorItem*>(item); editor && editor->isEditing())
            open.append(editor);
        else if (auto* text = qgraphicsitem_cast<TextItem*>(item); text && text->isEditing())
            open.append(text);
    }
    for (const QPointer<QObject>& edit : qAsConst(open)) {
        // The guarded pointer is null for an editor deleted by an earlier endEdit(), and
        // qobject_cast then skips it.
        if (auto* editor = qobject_cast<EditorItem*>(edit.data()))
            editor->endEdit();
        else if (auto* text = qobject_cast<TextItem*>(edit.data()))
            text->endEdit();
    }
}

void AbstractThumbnailView::setItemAlignment(Alignment alignment)
{
    itemAlignment = alignment;
    updateLayout();
}

void AbstractThumbnailView::resetModel()
{
    if (itemModel)
        itemModel->reset();
}

void AbstractThumbnailView::sortModel(int column, Qt::SortOrder order)
{
    if (itemModel)
        itemModel->sort(column, order);
}

void AbstractThumbnailView::setDropIndicator(DropIndicatorItem* indicator)
{
    if (indicator == dropIndicator)
        return;
    // Deleting the old indicator also takes it out of any scene; passing null leaves no indicator
    // at all.
    delete dropIndicator;
    dropIndicator = indicator;
    if (dropIndicator)
        dropIndicator->hide();
}

QString AbstractThumbnailView::getDragMimeType() const
{
    // For example, a dragFormatName of photos gives application/x-abstractthumbnailview-photos.
    return QStringLiteral("application/x-abstractthumbnailview-%1").arg(dragFormatName);
}

QString AbstractThumbnailView::categoryPathSeparator() const
{
    return QString(QDir::separator());
}

int AbstractThumbnailView::modelRowCount() const
{
    // A stale order is rebuilt through getAllItems() before itemOrder is counted.
    if (!itemOrderValid)
        getAllItems();
    return itemOrder.count();
}

// The hover hooks do nothing in this class.
void AbstractThumbnailView::hoverEnterEvent(CategoryHeaderItem*, QGraphicsSceneHoverEvent*)
{
}

void AbstractThumbnailView::hoverLeaveEvent(CategoryHeaderItem*, QGraphicsSceneHoverEvent*)
{
}

void AbstractThumbnailView::hoverEnterEvent(AbstractThumbnailItem*, QGraphicsSceneHoverEvent*)
{
}

void AbstractThumbnailView::hoverLeaveEvent(AbstractThumbnailItem*, QGraphicsSceneHoverEvent*)
{
}

void AbstractThumbnailView::clear()
{
    removeAll(true);
}

void AbstractThumbnailView::setMargin(const MarginProperty& value, bool update)
{
    margin = value;
    // Passing false lets several settings change before a single updateLayout().
    if (update)
        updateLayout();
}

void AbstractThumbnailView::setMargin(const MarginProperty& value)
{
    setMargin(value, true);
}

void AbstractThumbnailView::setMargin(int value, bool update)
{
    // One int sets all four sides; for example, 5 gives MarginProperty(5, 5, 5, 5).
    setMargin(MarginProperty(value, value, value, value), update);
}

void AbstractThumbnailView::setMargin(int value)
{
    setMargin(value, true);
}

void AbstractThumbnailView::setSpacing(qreal vertical, qreal horizontal, bool update)
{
    verticalSpacing = vertical;
    horizontalSpacing = horizontal;
    if (update)
        updateLayout();
}

void AbstractThumbnailView::setSpacing(qreal vertical, qreal horizontal)
{
    setSpacing(vertical, horizontal, true);
}

void AbstractThumbnailView::setSpacing(int vertical, int horizontal, bool update)
{
    setSpacing(qreal(vertical), qreal(horizontal), update);
}

void AbstractThumbnailView::setSpacing(int vertical, int horizontal)
{
    setSpacing(qreal(vertical), qreal(horizontal), true);
}

void AbstractThumbnailView::setIndentation(qreal value)
{
    indentation = value;
    updateLayout();
}

void AbstractThumbnailView::setIndentation(int value)
{
    setIndentation(qreal(value));
}

void AbstractThumbnailView::clearSelection()
{
    if (scene())
        scene()->clearSelection();
}

void AbstractThumbnailView::setShowGrid(bool on)
{
    showGrid = on;
    viewport()->update();
}

void AbstractThumbnailView::setShowBox(bool on)
{
    showBox = on;
    viewport()->update();
}

void AbstractThumbnailView::setAutoExpandCategories(bool on)
{
    autoExpandCategories = on;
}

void AbstractThumbnailView::setShowCategories(bool on)
{
    showCategories = on;
    // Showing or hiding categories changes the item order, so the cache is dropped before the
    // layout runs.
    itemOrderValid = false;
    updateLayout();
}

void AbstractThumbnailView::setCategorySpacing(qreal spacing)
{
    categorySpacing = spacing;
    updateLayout();
}

void AbstractThumbnailView::selectFirstVisibleItem()
{
    // While a filter is active, only its matches are candidates. The first visible one wins, so if
    // the first two are hidden, the third gets focus.
    const QList<AbstractThumbnailItem*> candidates = filterActive() ? filterList() : getAllItems();
    for (AbstractThumbnailItem* item : candidates) {
        if (!item || !item->isVisible())
            continue;
        // The selection is cleared even when the chosen item cannot be selected, and that item
        // still gets focus.
        clearSelection();
        if (item->isSelectable()) {
            currentItem = item;
            item->setSelected(true);
        }
        item->setFocus(Qt::OtherFocusReason);
        if (!item->isVisibleToView())
            ensureVisible(item, 0, 0);
        return;
    }
}

void AbstractThumbnailView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    updateLayout();
    // Rebuilt after the layout, since the background copy's size follows the viewport.
    rebuildBackgroundPixmap();
}

void AbstractThumbnailView::showEvent(QShowEvent*)
{
    // The base handler would centre the scene; the layout keeps it at the top left.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void AbstractThumbnailView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The background is painted relative to the visible area, not the scene.
    resetCachedContent();
    viewport()->update();
}

void AbstractThumbnailView::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the event's place is a corner of the view, not what the user is on.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        openKeyboardMenu();
        return;
    }
    // The event is ignored first, so that an accept by the base tells whether a scene item took
    // the menu. Only a menu nothing took goes to showContextMenu.
    event->ignore();
    QGraphicsView::contextMenuEvent(event);
    if (event->isAccepted())
        return;
    event->accept();
    emit showContextMenu(event);
}
