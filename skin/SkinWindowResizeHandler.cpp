/*
 * Lets a skinned window be moved by dragging and resized from its border, with the mouse or, after
 * doMove() or doResize(), with the arrow keys. The handler filters the window's events: a press
 * records where the window was grabbed as offsets from its top-left and bottom-right corners,
 * later moves turn the cursor position into a new geometry through draggedGeometry(), and a
 * release ends the drag. Without a button held, moves only pick the border zone under the cursor
 * and set the matching cursor. Two static flags, shared by every handler, record which edges the
 * arrow keys have chosen during a keyboard resize.
 */
#include "SkinWindowResizeHandler.h"

#include "SkinWindow.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

// Reset by doResize(); the first arrow key on an axis sets its flag, so later keys on that axis
// keep the same edge.
bool SkinWindowResizeHandler::resizeVerticalDirectionFixed = false;
bool SkinWindowResizeHandler::resizeHorizontalDirectionFixed = false;

namespace {

// Narrowest border zone, so setResizeEnabled(true, 2) still gives a zone 4 pixels wide.
constexpr int smallestRange = 4;

// The smallest size a layout would give the widget: its own minimum where set, else
// what its size hints and size policy allow.
QSize smartMinimumSize(const QWidget* widget)
{
    // Shrinkable policies such as Preferred give the minimum hint, and policies without ShrinkFlag
    // such as Fixed give the larger of the two hints; an Ignored direction stays 0.
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    QSize size(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored) {
        size.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag
                          ? minimumHint.width()
                          : qMax(hint.width(), minimumHint.width()));
    }
    if (policy.verticalPolicy() != QSizePolicy::Ignored) {
        size.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag
                           ? minimumHint.height()
                           : qMax(hint.height(), minimumHint.height()));
    }
    // The maximum is applied before the explicit minimums, so a minimumWidth or minimumHeight
    // above 0 wins even over the maximum.
    size = size.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        size.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        size.setHeight(widget->minimumHeight());
    return size.expandedTo(QSize(0, 0));
}

// Center and Nowhere fall through to the plain arrow.
Qt::CursorShape cursorShape(SkinWindowResizeHandler::MousePosition position)
{
    switch (position) {
    case SkinWindowResizeHandler::TopLeft:
    case SkinWindowResizeHandler::BottomRight:
        return Qt::SizeFDiagCursor;
    case SkinWindowResizeHandler::BottomLeft:
    case SkinWindowResizeHandler::TopRight:
        return Qt::SizeBDiagCursor;
    case SkinWindowResizeHandler::Top:
    case SkinWindowResizeHandler::Bottom:
        return Qt::SizeVerCursor;
    case SkinWindowResizeHandler::Left:
    case SkinWindowResizeHandler::Right:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Resizing by keyboard uses this to find where the cursor stops; with no primary screen it is an
// empty rect.
QRect desktopGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

// Being the SkinWindow's child, the handler is deleted with it. Mouse tracking makes the window
// get moves with no button held, which is how the cursor shape follows the border.
SkinWindowResizeHandler::SkinWindowResizeHandler(SkinWindow* skinWindow, QWidget* sizeWidget)
    : QObject(skinWindow)
    , skinWindow(skinWindow)
    , window(skinWindow ? skinWindow->getWindow() : nullptr)
    , sizeWidget(sizeWidget ? sizeWidget : window)
{
    if (window) {
        window->setAttribute(Qt::WA_MouseTracking);
        window->installEventFilter(this);
    }
}

void SkinWindowResizeHandler::setResizeEnabled(bool on, int margin)
{
    // A range of -1 turns off the border zones, so hovering picks only Center or Nowhere.
    range = on ? qMax(margin, smallestRange) : -1;
}

void SkinWindowResizeHandler::setActive(Actions actions, bool on)
{
    if (actions.testFlag(Move))
        activeForMove = on;
    if (actions.testFlag(Resize))
        activeForResize = on;
    // With both actions off, the window's resize cursor is reset to the arrow.
    if (!activeForMove && !activeForResize)
        setMouseCursor(Nowhere);
}

bool SkinWindowResizeHandler::isActive(Actions actions) const
{
    return (actions.testFlag(Move) && activeForMove) || (actions.testFlag(Resize) && activeForResize);
}

void SkinWindowResizeHandler::doMove()
{
    if (!window || !activeForMove)
        return;
    // Grabbing the mouse and keyboard keeps moves and arrow keys coming to the window until
    // endDrag().
    mode = Center;
    moveResizeMode = true;
    moveOffset = window->mapFromGlobal(QCursor::pos());
    invertedMoveOffset = window->rect().bottomRight() - moveOffset;
    window->grabMouse(Qt::SizeAllCursor);
    window->grabKeyboard();
}

void SkinWindowResizeHandler::doResize()
{
    if (!window || !activeForResize)
        return;
    moveResizeMode = true;
    moveOffset = window->mapFromGlobal(QCursor::pos());
    // Picks the corner nearest the cursor: in a 200x100 window, a cursor at (150,30) gives right
    // but not bottom, so TopRight.
    const bool right = moveOffset.x() >= window->width() / 2;
    const bool bottom = moveOffset.y() >= window->height() / 2;
    mode = right ? (bottom ? BottomRight : TopRight) : (bottom ? BottomLeft : TopLeft);
    invertedMoveOffset = window->rect().bottomRight() - moveOffset;
    setMouseCursor(mode);
    window->grabMouse(window->cursor());
    window->grabKeyboard();
    // Lets the first horizontal and the first vertical arrow key choose again which edge moves.
    resizeVerticalDirectionFixed = false;
    resizeHorizontalDirectionFixed = false;
}

void SkinWindowResizeHandler::startDrag(const QPoint& globalPos)
{
    buttonDown = true;
    moveOffset = window->mapFromGlobal(globalPos);
    invertedMoveOffset = window->rect().bottomRight() - moveOffset;
}

void SkinWindowResizeHandler::endDrag()
{
    // Ends both a mouse drag and a keyboard move or resize.
    moveResizeMode = false;
    buttonDown = false;
    window->releaseMouse();
    window->releaseKeyboard();
}

bool SkinWindowResizeHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (!window || (!activeForMove && !activeForResize))
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
        && type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;

    // A popup (a combo box's list, a menu) owns the mouse while it is open.
    if (QApplication::activePopupWidget()) {
        if (type == QEvent::MouseButtonRelease)
            buttonDown = false;
        return false;
    }

    switch (type) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Children's events arrive here too, so the window's own coordinates come from the global point.
        const QPoint pos = window->mapFromGlobal(mouse->globalPos());
        // A maximized window is neither moved nor resized.
        if (window->isMaximized() || !window->rect().contains(pos) || mouse->button() != Qt::LeftButton)
            return false;
        // A child's press reaches the handler twice: forwarded by the skin, then passed up to the window.
        if (buttonDown && mouse->timestamp() == lastPressTimestamp && mouse->globalPos() == lastPressPos)
            return consumes();
        lastPressTimestamp = mouse->timestamp();
        lastPressPos = mouse->globalPos();
        // buttonDown is cleared so the call below takes the hover branch and picks the mode from
        // the press point; startDrag() then sets it again.
        buttonDown = false;
        emit activate();
        const bool moving = movingEnabled;
        movingEnabled = moving && watched == window;
        mouseMoveEvent(mouse);
        movingEnabled = moving;
        startDrag(mouse->globalPos());
        return consumes();
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A window maximized since the press still ends the drag it started.
        endDrag();
        return !window->isMaximized() && consumes();
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (window->isMaximized())
            return false;
        // A button released elsewhere ends the drag here.
        buttonDown = buttonDown && mouse->buttons().testFlag(Qt::LeftButton);
        const bool moving = movingEnabled;
        // During a drag, a Center move goes on only for events watched on the window itself;
        // resizing goes on for any watched object. movingEnabled is restored afterwards.
        if (buttonDown || moveResizeMode)
            movingEnabled = moving && watched == window;
        mouseMoveEvent(mouse);
        movingEnabled = moving;
        return consumes();
    }
    case QEvent::KeyPress:
        // Keys are passed on after the handler sees them.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::ShortcutOverride:
        // The release of a press may go elsewhere (a menu the press opened, a drag):
        // the button as it is now decides, or the window's shortcuts would stay dead.
        buttonDown = buttonDown && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
        if (buttonDown) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void SkinWindowResizeHandler::mouseMoveEvent(QMouseEvent* event)
{
    if (!window)
        return;
    if (!buttonDown && !moveResizeMode) {
        const QPoint pos = window->mapFromGlobal(event->globalPos());
        const int x = pos.x();
        const int y = pos.y();
        const int w = window->width();
        const int h = window->height();
        const int r = range;
        // Corners are tested before edges, so with range 4 in a 300x200 window (2,100) is Left but
        // (2,2) is TopLeft and (298,198) is BottomRight.
        if (window->isMinimized() || !activeForResize || r < 0)
            mode = window->rect().contains(pos) ? Center : Nowhere;
        else if (y <= r && x <= r)
            mode = TopLeft;
        else if (y >= h - r && x >= w - r)
            mode = BottomRight;
        else if (y >= h - r && x <= r)
            mode = BottomLeft;
        else if (y <= r && x >= w - r)
            mode = TopRight;
        else if (y <= r)
            mode = Top;
        else if (y >= h - r)
            mode = Bottom;
        else if (x <= r)
            mode = Left;
        else if (x >= w - r)
            mode = Right;
        else if (window->rect().contains(pos))
            mode = Center;
        else
            mode = Nowhere;
        // With resizing off or the window minimized, every position counts as Center, outside ones
        // too.
        if (window->isMinimized() || !activeForResize)
            mode = Center;
        setMouseCursor(mode);
        return;
    }

    // While the window system has not yet applied the last geometry change, new ones are skipped
    // rather than queued.
    if ((mode == Center && !movingEnabled) || window->testAttribute(Qt::WA_WState_ConfigPending))
        return;
    const QRect geometry = draggedGeometry(event->globalPos());
    if (geometry == window->geometry())
        return;
    // A window that is a child widget must still overlap its parent after the change.
    if (!window->isWindow() && !(window->parentWidget() && geometry.intersects(window->parentWidget()->rect())))
        return;
    // Moving keeps the size as it is; resizing sets the whole rect.
    if (mode == Center)
        window->move(geometry.topLeft());
    else
        window->setGeometry(geometry);
}

QRect SkinWindowResizeHandler::draggedGeometry(const QPoint& globalPos) const
{
    QPoint g = globalPos;
    QWidget* parent = window->parentWidget();
    // For a child widget, the point is taken in parent coordinates and kept from going past the
    // parent's left and top, and with sizeProtect past its right and bottom too.
    if (!window->isWindow() && parent) {
        g = parent->mapFromGlobal(g);
        if (!parent->rect().contains(g)) {
            g.setX(qMax(g.x(), 0));
            g.setY(qMax(g.y(), 0));
            if (sizeProtect) {
                g.setX(qMin(g.x(), parent->width()));
                g.setY(qMin(g.y(), parent->height()));
            }
        }
    }
    const QPoint p = g + invertedMoveOffset; // the new bottom-right
    const QPoint pp = g - moveOffset;        // the new top-left

    // The minimum is the larger of the size widget's layout minimum and the window's own; the
    // maximum comes from the size widget alone.
    const QSize minimum = smartMinimumSize(sizeWidget).expandedTo(window->minimumSize());
    const QSize maximum = sizeWidget->maximumSize();
    const QRect geometry = window->geometry();
    // The size the window would have if its top-left went to pp with its bottom-right fixed.
    // Example: geometry (100,100)-(399,299), pp (350,120), minimum 100x50: the raw 50x180 grows to
    // 100x180, so mp is (300,120) and the left edge stops at 300.
    const QSize mpsize = QSize(geometry.right() - pp.x() + 1, geometry.bottom() - pp.y() + 1)
                             .expandedTo(minimum)
                             .boundedTo(maximum);
    // How far the top and left edges may go.
    const QPoint mp(geometry.right() - mpsize.width() + 1, geometry.bottom() - mpsize.height() + 1);

    QRect result = geometry;
    switch (mode) {
    case TopLeft:
        result = QRect(mp, geometry.bottomRight());
        break;
    case BottomRight:
        result = QRect(geometry.topLeft(), p);
        break;
    case BottomLeft:
        result = QRect(QPoint(mp.x(), geometry.y()), QPoint(geometry.right(), p.y()));
        break;
    case TopRight:
        result = QRect(QPoint(geometry.x(), mp.y()), QPoint(p.x(), geometry.bottom()));
        break;
    case Top:
        result = QRect(QPoint(geometry.left(), mp.y()), geometry.bottomRight());
        break;
    case Bottom:
        result = QRect(geometry.topLeft(), QPoint(geometry.right(), p.y()));
        break;
    case Left:
        result = QRect(QPoint(mp.x(), geometry.y()), geometry.bottomRight());
        break;
    case Right:
        result = QRect(geometry.topLeft(), QPoint(p.x(), geometry.bottom()));
        break;
    case Center:
        result.moveTopLeft(pp);
        break;
    case Nowhere:
        break;
    }
    // Right and bottom edges are clamped here, by keeping the top-left and changing the size.
    result.setSize(result.size().expandedTo(minimum).boundedTo(maximum));
    return result;
}

void SkinWindowResizeHandler::setMouseCursor(MousePosition position)
{
    if (!window)
        return;
    // Direct children without their own cursor get the arrow, so they do not show the window's
    // resize cursor; QWorkspaceTitleBar keeps its own.
    const QList<QWidget*> children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!child->testAttribute(Qt::WA_SetCursor) && !child->inherits("QWorkspaceTitleBar"))
            child->setCursor(Qt::ArrowCursor);
    }
    window->setCursor(cursorShape(position));
}

void SkinWindowResizeHandler::keyPressEvent(QKeyEvent* event)
{
    if (!window || !moveResizeMode)
        return;
    // Steps are 8 pixels, or 1 with Ctrl held. Only the cursor is moved; the window then follows
    // it through the mouse-move path.
    const int delta = event->modifiers().testFlag(Qt::ControlModifier) ? 1 : 8;
    const QRect desktop = desktopGeometry();
    QPoint pos = QCursor::pos();
    const bool resizing = mode != Center;

    // The cursor cannot pass the desktop's edge, so the drag point moves inside the window instead.
    auto shiftOffsetsX = [this](int by) {
        moveOffset.rx() += by;
        invertedMoveOffset.rx() += by;
    };
    auto shiftOffsetsY = [this](int by) {
        moveOffset.ry() += by;
        invertedMoveOffset.ry() += by;
    };
    // The first key on an axis chooses the edge that moves: a resize started as BottomRight turns
    // into BottomLeft on Left, so the left edge follows the keys. The mouse is grabbed again so
    // the new cursor shows.
    auto chooseEdge = [this](bool& fixed, MousePosition from1, MousePosition to1, MousePosition from2,
                             MousePosition to2) {
        if (fixed)
            return;
        fixed = true;
        if (mode == from1)
            mode = to1;
        else if (mode == from2)
            mode = to2;
        setMouseCursor(mode);
        window->grabMouse(window->cursor());
    };

    switch (event->key()) {
    case Qt::Key_Left:
        pos.rx() -= delta;
        // At the desktop's left edge the cursor stops, so the grab offsets shift instead, in the
        // direction that still moves the active edge.
        if (pos.x() <= desktop.left())
            shiftOffsetsX(mode == TopLeft || mode == BottomLeft ? delta : -delta);
        if (resizing)
            chooseEdge(resizeHorizontalDirectionFixed, BottomRight, BottomLeft, TopRight, TopLeft);
        break;
    case Qt::Key_Right:
        pos.rx() += delta;
        if (pos.x() >= desktop.right())
            shiftOffsetsX(mode == TopRight || mode == BottomRight ? delta : -delta);
        if (resizing)
            chooseEdge(resizeHorizontalDirectionFixed, BottomLeft, BottomRight, TopLeft, TopRight);
        break;
    case Qt::Key_Up:
        pos.ry() -= delta;
        if (pos.y() <= desktop.top())
            shiftOffsetsY(mode == TopLeft || mode == TopRight ? delta : -delta);
        if (resizing)
            chooseEdge(resizeVerticalDirectionFixed, BottomLeft, TopLeft, BottomRight, TopRight);
        break;
    case Qt::Key_Down:
        pos.ry() += delta;
        if (pos.y() >= desktop.bottom())
            shiftOffsetsY(mode == BottomRight || mode == BottomLeft ? delta : -delta);
        if (resizing)
            chooseEdge(resizeVerticalDirectionFixed, TopLeft, BottomLeft, TopRight, BottomRight);
        break;
    // These keys end the move or resize without moving the cursor.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        endDrag();
        return;
    default:
        return;
    }
    QCursor::setPos(pos);
}
