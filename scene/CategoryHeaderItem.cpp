/*
 * Draws the header bar of one category in a thumbnail view and owns two children: a text item
 * showing the name or path with counts, and an expand-collapse button. Both children are deleted
 * when replaced by others. The view, which reaches the private members as a friend, sets key and
 * view. The header calls back into the view for paths, layout and its children's text, and emits
 * the view's signals for clicks, renames, expansion and context menus. Any change to the text, its
 * size or the button goes through updateItemsPos, which places the button and then fits the text
 * around it. Backgrounds are rendered once per state into backgroundCache and redrawn only when
 * the size changes.
 */
#include "CategoryHeaderItem.h"

#include "AbstractThumbnailView.h"
#include "ButtonItem.h"
#include "CopyDropAction.h"
#include "PasteboardUrls.h"
#include "SharedBackgrounds.h"
#include "SharpPixmap.h"
#include "TextItem.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

CategoryHeaderItem::CategoryHeaderItem(QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsItem(parent)
{
    setObjectName(QStringLiteral("categoryheaderitem"));
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    // The keyboard stops here too: arrows reach it, Left and Right fold it.
    setFlag(QGraphicsItem::ItemIsFocusable);
}

CategoryHeaderItem::~CategoryHeaderItem()
{
    // Deleted by its owner while still filed: the view must not keep a dangling pointer.
    if (view)
        view->headerDestroyed(this);
}

// Example: text 18 high with margins 3 and 3 gives 24, and a button 16 high with margins 4 and 4
// also gives 24, so the bar is 24 high. With neither child set, the height is 0.
QRectF CategoryHeaderItem::boundingRect() const
{
    double textHeight = 0.0;
    if (textItem) {
        textHeight = textItem->boundingRect().height() + textMargin[MarginProperty::Top]
            + textMargin[MarginProperty::Bottom];
    }
    double buttonHeight = 0.0;
    if (stateButton) {
        buttonHeight = stateButton->boundingRect().height() + buttonMargin[MarginProperty::Top]
            + buttonMargin[MarginProperty::Bottom];
    }
    return QRectF(0.0, 0.0, width, qMax(textHeight, buttonHeight));
}

void CategoryHeaderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    // The text and the button are child items and paint themselves; only the background, the drop
    // highlight and the focus frame are drawn here.
    const QRectF r = boundingRect();
    const bool hover = option && (option->state & QStyle::State_MouseOver);
    int paintState = hover ? 2 : 0;
    if (pressed)
        paintState = hover ? 3 : 1;
    // Called on every paint, but it only renders when this state's cache is missing or is not the
    // bar's current size.
    adjustBackground(paintState, false);
    const QPixmap cached = backgroundCache[ImageResource::State(paintState)];
    if (!cached.isNull())
        painter->drawPixmap(r.topLeft(), cached);
    if (dropHighlight)
        BackgroundPainter(QColor(0, 0, 0, 50)).paint(painter, r);
    if (option && (option->state & QStyle::State_HasFocus))
        paintFocusFrame(painter, r);
}

void CategoryHeaderItem::paintFocusFrame(QPainter* painter, const QRectF& r) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QApplication::palette().color(QPalette::Highlight), 2.0));
    // The 1-pixel inset keeps the 2-pixel pen inside the bounding rectangle, so no part of the
    // frame is left outside the repainted area.
    painter->drawRect(r.adjusted(1.0, 1.0, -1.0, -1.0));
    painter->restore();
}

void CategoryHeaderItem::adjustBackground(int paintState, bool force)
{
    const QRect r = boundingRect().toRect();
    const BackgroundPainter painter = background[BackgroundProperty::State(paintState)];
    // A background with no painter flags draws nothing, and its cache is left as it is.
    if (!painter.painterFlags())
        return;
    // Example: a bar widened from 300 to 320 no longer matches its 300x24 cache, so the state is
    // rendered again. A null render keeps the old pixmap.
    if (!force && logicalSize(backgroundCache[ImageResource::State(paintState)]).toSize() == r.size())
        return;
    const QPixmap pixmap = SharedBackgrounds::rendered(painter, r.size());
    if (!pixmap.isNull())
        backgroundCache.setImage(ImageResource::State(paintState), pixmap);
}

void CategoryHeaderItem::setText(const QString& value)
{
    // Cached paths are dropped only when the name really changes, since the paths of this header
    // and of those below it contain the name. The text is refreshed in either case.
    if (view && value != name)
        view->forgetCategoryPaths();
    name = value;
    updateText();
}

// Counts and what the header shows of itself change no other header's text: the
// headers below show the names above them, nothing else.
void CategoryHeaderItem::setItems(int count)
{
    if (items == count)
        return;
    items = count;
    updateOwnText();
}

void CategoryHeaderItem::setMatches(int count)
{
    if (matches == count)
        return;
    matches = count;
    updateOwnText();
}

void CategoryHeaderItem::setShowItems(bool on)
{
    if (showItems == on)
        return;
    showItems = on;
    updateOwnText();
}

void CategoryHeaderItem::setShowMatches(bool on)
{
    if (showMatches == on)
        return;
    showMatches = on;
    updateOwnText();
}

void CategoryHeaderItem::setShowPath(bool on)
{
    if (showPath == on)
        return;
    showPath = on;
    updateOwnText();
}

QString CategoryHeaderItem::textToShow() const
{
    const QString base = showPath && view ? view->getCategoryPath(key) : name;
    // A matches value of -1 and an items value of 0 are left out. Example: matches -1 and items 12
    // give "Music  (12)", and matches 0 and items 0 give "Music  (0)".
    const QString m = showMatches && matches != -1 ? QString::number(matches) : QString();
    const QString n = showItems && items != 0 ? QString::number(items) : QString();
    if (m.isEmpty() && n.isEmpty())
        return base;
    const QString count = !m.isEmpty() && !n.isEmpty() ? QStringLiteral("%1/%2").arg(m, n) : m + n;
    return QStringLiteral("%1  (%2)").arg(base, count);
}

void CategoryHeaderItem::updateText()
{
    // A text update walks down the tree; it never walks into itself again.
    if (updatingText)
        return;
    // The rollback clears the flag when the function returns, after the children are updated, so a
    // later update can run again.
    QScopedValueRollback<bool> guard(updatingText, true);
    updateOwnText();
    if (view)
        view->updateChildrenText(key);
}

void CategoryHeaderItem::updateOwnText()
{
    if (textItem)
        textItem->setText(textToShow());
    // The repositioning happens even without a text item, so the button still moves.
    updateItemsPos();
}

void CategoryHeaderItem::setTextItem(TextItem* item, const MarginProperty& marginValue)
{
    prepareGeometryChange();
    // The header owns its text item: a different one replaces and deletes the old one, after
    // cutting the old one's connections to this header. Passing the same item again keeps it, and
    // UniqueConnection stops its signals from being connected twice. A null item removes the text.
    if (textItem && textItem != item) {
        textItem->disconnect(this);
        delete textItem;
    }
    textItem = item;
    textMargin = marginValue;
    if (textItem) {
        textItem->setText(textToShow());
        textItem->setParentItem(this);
        textItem->setVisible(true);
        textItem->setZValue(10.0);
        updateItemsPos();
        connect(textItem, &TextItem::clicked, this, &CategoryHeaderItem::textItemClicked, Qt::UniqueConnection);
        connect(textItem, &TextItem::doubleClicked, this, &CategoryHeaderItem::textItemDoubleClicked,
                Qt::UniqueConnection);
        connect(textItem, &TextItem::editingStarted, this, &CategoryHeaderItem::editingStarted, Qt::UniqueConnection);
        connect(textItem, &TextItem::editingFinished, this, &CategoryHeaderItem::editingFinished,
                Qt::UniqueConnection);
        connect(textItem, &TextItem::aboutToEdit, this, &CategoryHeaderItem::aboutToEditText, Qt::UniqueConnection);
        connect(textItem, &TextItem::textEdited, this, &CategoryHeaderItem::textEdited, Qt::UniqueConnection);
    }
    update();
}

ImageResource CategoryHeaderItem::currentStateIcon() const
{
    // State 1 is expanded, and any other value counts as collapsed.
    return state == 1 ? expandedIcon : collapsedIcon;
}

void CategoryHeaderItem::setStateButton(ButtonItem* button, const ImageResource& collapsed,
                                        const ImageResource& expanded, const MarginProperty& marginValue,
                                        Alignment alignment)
{
    prepareGeometryChange();
    // The button is owned the same way as the text item: a different button deletes the old one,
    // and null removes it.
    if (stateButton && stateButton != button) {
        stateButton->disconnect(this);
        delete stateButton;
    }
    stateButton = button;
    collapsedIcon = collapsed;
    expandedIcon = expanded;
    buttonMargin = marginValue;
    buttonAlignment = alignment;
    if (stateButton) {
        stateButton->setParentItem(this);
        stateButton->setVisible(!buttonOnHover);
        stateButton->setIcon(currentStateIcon());
        updateItemsPos();
        connect(stateButton, &ButtonItem::clicked, this, &CategoryHeaderItem::stateButtonClicked,
                Qt::UniqueConnection);
    }
    update();
}

void CategoryHeaderItem::setStateButtonIcon(const ImageResource& collapsed, const ImageResource& expanded)
{
    collapsedIcon = collapsed;
    expandedIcon = expanded;
    if (!stateButton)
        return;
    stateButton->setIcon(currentStateIcon());
    updateItemsPos();
}

void CategoryHeaderItem::setButtonOnHover(bool on)
{
    buttonOnHover = on;
    // The button is shown only when it is not hover-only and the header can be toggled; in
    // hover-only mode, hoverEnterEvent shows it.
    if (stateButton)
        stateButton->setVisible(on ? false : toggleable);
}

void CategoryHeaderItem::canBeToggled(bool on)
{
    toggleable = on;
    if (stateButton)
        stateButton->setVisible(buttonOnHover ? false : on);
}

void CategoryHeaderItem::setHideIfEmpty(bool on)
{
    hideIfEmpty = on;
    // Hiding when empty and the outer margin are used by the view's layout, so the view lays out
    // again.
    if (view)
        view->updateLayout();
}

void CategoryHeaderItem::setMargin(const MarginProperty& value)
{
    margin = value;
    if (view)
        view->updateLayout();
}

void CategoryHeaderItem::setWidth(double value)
{
    if (value == width)
        return;
    prepareGeometryChange();
    width = value;
    updateItemsPos();
}

void CategoryHeaderItem::setBackground(const BackgroundProperty& value)
{
    // Painted when a state is first shown: most headers of a large cabinet never are.
    background = value;
    backgroundCache = ImageResource();
    update();
}

void CategoryHeaderItem::setExpanded(bool on)
{
    // A collapsed state becomes expanded only through the check against 1, so any state other than
    // 1 is treated as collapsed here too.
    if (!toggleable || on == (state == 1))
        return;
    state = on ? 1 : 0;
    if (view) {
        view->updateLayout();
        emit view->categoryExpanded(this, state == 1);
    }
    if (stateButton) {
        stateButton->setIcon(currentStateIcon());
        updateItemsPos();
    }
}

void CategoryHeaderItem::toggle()
{
    setExpanded(state != 1);
}

void CategoryHeaderItem::editText()
{
    // Editing needs the header and its text item to be editable and the view not to be read-only;
    // otherwise the call does nothing.
    if (textItem && editable && textItem->isEditable() && !(view && view->isReadOnly()))
        textItem->startEdit();
}

bool CategoryHeaderItem::isEditing() const
{
    return textItem && textItem->isEditing();
}

void CategoryHeaderItem::updateItemsPos()
{
    prepareGeometryChange();
    const QRectF r = boundingRect();
    QPointF buttonPos;
    QRectF buttonRect;
    const int alignment = int(buttonAlignment);
    if (stateButton) {
        buttonRect = stateButton->boundingRect();
        const double x = alignment == Qt::AlignRight
            ? r.x() + r.width() - buttonRect.width() - buttonMargin[MarginProperty::Right]
            : buttonMargin[MarginProperty::Left];
        // The button is centered vertically and truncated to a whole pixel: a 24-high bar with a
        // 16-high button puts it at y 4.
        const double y = int((r.height() - buttonRect.height()) * 0.5);
        buttonPos = QPointF(x, y);
        stateButton->setPos(buttonPos);
    }
    if (!textItem)
        return;

    const double left = r.x() + textMargin[MarginProperty::Left];
    const double top = r.y() + textMargin[MarginProperty::Top];
    const double areaWidth = r.width() - textMargin[MarginProperty::Left] - textMargin[MarginProperty::Right];
    const double areaHeight = r.height() - textMargin[MarginProperty::Top] - textMargin[MarginProperty::Bottom];
    // The old size is cleared before measuring, so the natural size comes from the text and not
    // from the last placement.
    textItem->setSize(QSizeF(-1.0, -1.0));
    const QSizeF natural = textItem->naturalSize(qMax(0.0, areaWidth));
    double w = qMin(natural.width(), areaWidth);
    double h = natural.height();
    // While editing, the field takes the whole width of the text area and is at least 21 high.
    if (textItem->isEditing()) {
        w = areaWidth;
        h = qMax(natural.height(), 21.0);
    }
    QRectF placed(0.0, 0.0, w, h);
    // Example: width 300 and text margins 8 and 8 leave an area 284 wide. A natural width of 100
    // is centered at x 100. A button 16 wide on the right with margins 4 and 4 sits at x 280,
    // which limits the text to x 276. Text 280 wide starts at x 10, so its width is cut to 266.
    placed.moveCenter(QPointF(left + areaWidth * 0.5, top + areaHeight * 0.5));
    // Whole pixels, the extent rounded up: a text one fraction of a pixel short of its width would be elided.
    placed = QRectF(qRound(placed.x()), qRound(placed.y()), qCeil(placed.width()), qCeil(placed.height()));

    if (stateButton) {
        if (alignment == Qt::AlignRight) {
            const double limit = buttonPos.x() - buttonMargin[MarginProperty::Left];
            if (limit < placed.right())
                placed.setWidth(limit - placed.x());
        } else if (alignment == Qt::AlignLeft) {
            const double start = buttonPos.x() + buttonRect.width() + buttonMargin[MarginProperty::Right];
            if (placed.x() < start)
                placed.setLeft(start);
        }
    }
    // Where the button leaves no room, the width goes below zero, and it is clamped to 0.
    textItem->setSize(QSizeF(qMax(0.0, placed.width()), placed.height()));
    textItem->setPos(placed.topLeft());
}

void CategoryHeaderItem::textItemClicked(TextItem*, QGraphicsSceneMouseEvent* event)
{
    // A click on the name acts like a click on the bar: it toggles the header and emits
    // categoryClicked.
    mouseReleaseEvent(event);
}

void CategoryHeaderItem::textItemDoubleClicked(TextItem*, QGraphicsSceneMouseEvent* event)
{
    if (!textItem)
        return;
    // An editable name opens the editor; otherwise the double click is handled as one on the bar.
    if (textItem->isEditable())
        editText();
    else
        mouseDoubleClickEvent(event);
}

void CategoryHeaderItem::stateButtonClicked(ButtonItem*, QGraphicsSceneMouseEvent*)
{
    toggle();
}

void CategoryHeaderItem::aboutToEditText(QString& text)
{
    // The editor opens on the bare name, never the path or the counts.
    text = name;
}

QString CategoryHeaderItem::savedName() const
{
    const QString typed = textItem ? textItem->typedText() : QString();
    // As textEdited() would take it.
    if (typed.isEmpty() || (view && view->isReadOnly()))
        return name;
    return typed;
}

void CategoryHeaderItem::textEdited(QString& text)
{
    if (text.isEmpty() || (view && view->isReadOnly()))
        return;
    // renamed is computed before setText overwrites name. Empty text or a read-only view keeps the
    // old name.
    const bool renamed = text != name;
    setText(text);
    if (renamed && view)
        emit view->categoryRenamed(this);
}

void CategoryHeaderItem::editingStarted()
{
    // Editing changes how wide and high the text item is placed, so both ends of editing lay it
    // out again.
    updateItemsPos();
    if (view)
        view->setEditing(true);
}

void CategoryHeaderItem::editingFinished()
{
    updateItemsPos();
    if (view)
        view->setEditing(false);
}

QVariant CategoryHeaderItem::itemChange(GraphicsItemChange, const QVariant& value)
{
    // Every change is returned unchanged.
    return value;
}

void CategoryHeaderItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Any button press first closes an open editor. Presses other than left are ignored, so they
    // pass on to other items.
    if (isEditing())
        textItem->endEdit();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed = true;
    update();
}

void CategoryHeaderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed = false;
    update();
    // When clicks are discarded, a release only clears the pressed look.
    if (discardClick)
        return;
    toggle();
    if (view)
        emit view->categoryClicked(this);
}

void CategoryHeaderItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed = true;
    update();
    // Only when single clicks are discarded does a double click toggle and emit
    // categoryDoubleClicked, and only if double clicks are not discarded as well. The release that
    // follows clears pressed.
    if (!discardClick || discardDoubleClick)
        return;
    toggle();
    if (view)
        emit view->categoryDoubleClicked(this);
}

void CategoryHeaderItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
    // While editing, the button is neither shown nor hidden by hover, so it keeps whatever
    // visibility it had when editing began.
    if (buttonOnHover && toggleable && !isEditing() && stateButton && stateButton->isEnabled())
        stateButton->setVisible(true);
    if (view)
        view->hoverEnterEvent(this, event);
}

void CategoryHeaderItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    if (buttonOnHover && stateButton && !isEditing())
        stateButton->setVisible(false);
    if (view)
        view->hoverLeaveEvent(this, event);
}

void CategoryHeaderItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsItem::dragEnterEvent(event);
    const QMimeData* data = event->mimeData();
    if (!data || !view)
        return;
    bool accepted = false;
    QList<QUrl> urls;
    QStringList names;
    // The scan stops at the first URL the view accepts. names.value(i) gives an empty name when
    // there are fewer names than URLs.
    if (getUrlsWithNames(data, urls, names, AbstractThumbnailView::offeredDragFormats(event->source()))) {
        for (int i = 0; i < urls.count(); ++i) {
            bool ok = false;
            emit view->acceptDropUrl(urls.at(i), names.value(i), &ok);
            if (ok) {
                accepted = true;
                break;
            }
        }
    }
    // The highlight is shown for an accepted URL or the view's own drag type, and only when
    // acceptAsCopy agrees.
    if ((accepted || data->hasFormat(view->getDragMimeType())) && acceptAsCopy(event)) {
        dropHighlight = true;
        update();
    }
}

void CategoryHeaderItem::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsItem::dragLeaveEvent(event);
    dropHighlight = false;
    update();
}

void CategoryHeaderItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsItem::dropEvent(event);
    dropHighlight = false;
    update();
}

void CategoryHeaderItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    QGraphicsItem::contextMenuEvent(event);
    // Outside a view the event is left to the base class; inside one it is accepted and the menu
    // is left to the view's receivers.
    if (!view)
        return;
    event->accept();
    emit view->showCategoryContextMenu(this, event);
}
