#include "DockableWidget.h"

#include "DesktopRequestWatch.h"
#include "DockWindowType.h"
#include "HotkeyManager.h"
#include "MinimizedWindow.h"
#include "ObjectEventFilter.h"
#include "ScreenChangesSettle.h"
#include "ScreenFunctions.h"
#include "ShowDesktopMode.h"
#include "UserActivation.h"
#include "VirtualDesktop.h"
#include "WindowHidingState.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

bool isValid(const QRect& rect, DockableWidget::Mode mode)
{
    QRect probe = rect;
    switch (mode) {
    case DockableWidget::DockedLeft:
        probe.translate(1, 0);
        break;
    case DockableWidget::DockedTop:
        probe.translate(0, 1);
        break;
    case DockableWidget::DockedRight:
        probe.translate(-1, 0);
        break;
    case DockableWidget::DockedBottom:
        probe.translate(0, -1);
        break;
    default:
        break;
    }
    return isVisibleRect(probe, mode != DockableWidget::Undocked);
}

namespace {

bool slidesAlongX(DockableWidget::Mode mode)
{
    return mode == DockableWidget::DockedLeft || mode == DockableWidget::DockedRight;
}

// The top-left of a rect of `size` at the mode's edge of `area`, `inside` pixels of it within.
QPoint edgePosition(DockableWidget::Mode mode, const QRect& area, const QRect& frame, int inside)
{
    switch (mode) {
    case DockableWidget::DockedLeft:
        return QPoint(area.left() - frame.width() + inside, frame.y());
    case DockableWidget::DockedTop:
        return QPoint(frame.x(), area.top() - frame.height() + inside);
    case DockableWidget::DockedRight:
        return QPoint(area.right() - inside + 1, frame.y());
    case DockableWidget::DockedBottom:
        return QPoint(frame.x(), area.bottom() - inside + 1);
    default:
        return QPoint(0, 0);
    }
}

// The frame's stretch along the edge: its columns for a top or bottom edge, else its rows.
QPair<int, int> spanAlongEdge(DockableWidget::Mode mode, const QRect& rect)
{
    return slidesAlongX(mode) ? qMakePair(rect.top(), rect.bottom()) : qMakePair(rect.left(), rect.right());
}

// How far the two spans share, in pixels; the gap between them, negated, where they share none.
int sharedAlongEdge(DockableWidget::Mode mode, const QRect& a, const QRect& b)
{
    const auto first = spanAlongEdge(mode, a);
    const auto second = spanAlongEdge(mode, b);
    return qMin(first.second, second.second) - qMax(first.first, second.first) + 1;
}

// How far out `area`'s edge lies on the desktop: the larger, the further out.
int edgeOutwards(DockableWidget::Mode mode, const QRect& area)
{
    switch (mode) {
    case DockableWidget::DockedLeft:
        return -area.left();
    case DockableWidget::DockedTop:
        return -area.top();
    case DockableWidget::DockedRight:
        return area.right();
    default:
        return area.bottom();
    }
}

// The frame docked at `area`'s edge, moved along it to lie wholly along `area` where it fits.
QRect dockedOn(DockableWidget::Mode mode, const QRect& area, const QRect& frame, int visible)
{
    QPoint position = edgePosition(mode, area, frame, visible);
    if (slidesAlongX(mode))
        position.setY(qBound(area.top(), position.y(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    else
        position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() - frame.width() + 1)));
    return QRect(position, frame.size());
}

// The part of a docked frame that waits outside its screen's edge.
QRect outsideEdge(DockableWidget::Mode mode, const QRect& docked, int visible)
{
    QRect outside = docked;
    switch (mode) {
    case DockableWidget::DockedLeft:
        outside.setRight(outside.right() - visible);
        break;
    case DockableWidget::DockedTop:
        outside.setBottom(outside.bottom() - visible);
        break;
    case DockableWidget::DockedRight:
        outside.setLeft(outside.left() + visible);
        break;
    default:
        outside.setTop(outside.top() + visible);
        break;
    }
    return outside;
}

// Whether the pointer can touch `area`'s edge where a frame docked there waits: no screen
// lies beyond that edge, where the hidden frame would show.
bool edgeIsFree(DockableWidget::Mode mode, const QRect& area, const QRect& frame, int visible,
                const QList<QRect>& screens)
{
    const QSize size = slidesAlongX(mode) ? QSize(frame.width(), qMin(frame.height(), area.height()))
                                          : QSize(qMin(frame.width(), area.width()), frame.height());
    const QRect outside = outsideEdge(mode, dockedOn(mode, area, QRect(frame.topLeft(), size), visible), visible);
    return std::none_of(screens.cbegin(), screens.cend(),
                        [&](const QRect& screen) { return screen.intersects(outside); });
}

} // namespace

int edgeScreen(DockableWidget::Mode mode, const QRect& frame, int visible, const QList<QRect>& screens)
{
    if (screens.isEmpty() || mode == DockableWidget::Undocked)
        return -1;
    // Where the frame lies along the edge decides, never a screen beside it: those that
    // share most of its span first (else the nearest along it), the outermost edge of equals.
    QList<int> order;
    for (int i = 0; i < screens.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int sharedA = sharedAlongEdge(mode, frame, screens.at(a));
        const int sharedB = sharedAlongEdge(mode, frame, screens.at(b));
        if (sharedA != sharedB)
            return sharedA > sharedB;
        return edgeOutwards(mode, screens.at(a)) > edgeOutwards(mode, screens.at(b));
    });
    // An edge with another screen beyond it is none the pointer can touch: the hidden
    // frame would lie on that screen.
    for (int index : order) {
        if (edgeIsFree(mode, screens.at(index), frame, visible, screens))
            return index;
    }
    return order.first();
}

DockableWidget::DockableWidget(QWidget* widget, int visibleSize)
    : QObject(widget)
    , widget(widget)
    , visible(qMax(0, visibleSize))
{
    if (!widget)
        return;
    topLevel = widget->isWindow();
    widget->setAttribute(Qt::WA_Hover);

    QObject* watched = topLevel ? static_cast<QObject*>(widget) : widget->parent();
    if (watched) {
        const auto slot = topLevel ? &DockableWidget::widgetResized : &DockableWidget::parentResized;
        resizeFilter = std::make_unique<ObjectEventFilter>(QEvent::Resize, false);
        moveFilter = std::make_unique<ObjectEventFilter>(QEvent::Move, false);
        connect(resizeFilter.get(), &ObjectEventFilter::filterEvent, this, slot);
        connect(moveFilter.get(), &ObjectEventFilter::filterEvent, this, slot);
        watched->installEventFilter(resizeFilter.get());
        watched->installEventFilter(moveFilter.get());
    }
    if (topLevel)
        watchScreens();

    mousePollTimer = new QTimer(this);
    connect(mousePollTimer, &QTimer::timeout, this, &DockableWidget::checkMousePos);
    // One restartable timer each: a leftover never shows or hides at the wrong moment.
    showDelayTimer = new QTimer(this);
    showDelayTimer->setSingleShot(true);
    connect(showDelayTimer, &QTimer::timeout, this, &DockableWidget::readyToShow);
    autoHideTimer = new QTimer(this);
    autoHideTimer->setSingleShot(true);
    connect(autoHideTimer, &QTimer::timeout, this, &DockableWidget::autoHide);

    slideTimeLine = new QTimeLine(defaultSlideDuration, this);
    slideTimeLine->setUpdateInterval(slideUpdateInterval);
    slideTimeLine->setCurveShape(QTimeLine::EaseInOutCurve);
    connect(slideTimeLine, &QTimeLine::frameChanged, this, &DockableWidget::animateWidget);
    connect(slideTimeLine, &QTimeLine::finished, this, &DockableWidget::finishAnimation);
}

DockableWidget::~DockableWidget()
{
    if (widget && topLevel && !showKeys.isEmpty())
        HotkeyManager::disconnect(showKeys, this, SLOT(showByHotkey()));
    if (slideTimeLine)
        slideTimeLine->stop();
}

void DockableWidget::watchScreens()
{
    // Placed once the screens have stood still: a layout seen for a moment within a burst of
    // changes would take the frame to another monitor for good.
    screensSettle = new ScreenChangesSettle(this);
    connect(screensSettle, &ScreenChangesSettle::settled, this, [this] { desktopResized(-1); });
}

bool DockableWidget::screensSettling() const
{
    return screensSettle && screensSettle->isSettling();
}

int DockableWidget::animationDuration() const
{
    return slideTimeLine ? slideTimeLine->duration() : defaultSlideDuration;
}

QTimeLine::CurveShape DockableWidget::animationCurveShape() const
{
    return slideTimeLine ? slideTimeLine->curveShape() : QTimeLine::EaseInOutCurve;
}

// ---- geometry

QRect DockableWidget::screenGeometry(int screen) const
{
    const auto screens = QGuiApplication::screens();
    if (screen >= 0 && screen < screens.size())
        return screens.at(screen)->geometry();
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

QRect DockableWidget::maximizedGeometry(const QScreen* screen) const
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect();
    // Floating, it leaves the panels their reserved room, as a maximized window does; docked,
    // it fills its monitor, at whose edge it slides.
    return isDocked() ? screen->geometry() : screen->availableGeometry();
}

int DockableWidget::screenNumber() const
{
    if (!widget)
        return -1;
    const auto screens = QGuiApplication::screens();
    if (topLevel) {
        // Docked, the edge it lies along says, full screen the monitor it fills (its hidden
        // frame may be as near another); else the screen that holds the window.
        if (isDocked()) {
            const int index = maximized ? screens.indexOf(screenToFill())
                                        : edgeScreenIndex(placedFrame(), screenGeometries());
            if (index >= 0)
                return index;
        }
        if (QScreen* screen = nearestScreen(widget->frameGeometry()))
            return screens.indexOf(screen);
    }
    const int index = screens.indexOf(widget->screen());
    return index >= 0 ? index : screens.indexOf(QGuiApplication::primaryScreen());
}

bool DockableWidget::isUnderCursor() const
{
    return widget && cursorWithin(topLevel && isDocked() && slideState == Hidden);
}

bool DockableWidget::cursorWithin(bool hiddenAtEdge) const
{
    QPoint cursor = QCursor::pos();
    QWidget* parent = widget->parentWidget();
    if (!topLevel && parent)
        cursor = parent->mapFromGlobal(cursor);

    // Hidden, the widget stands where it was put, whatever a window manager reports.
    QRect frame = hiddenAtEdge && dockedGeometry.isValid() ? dockedGeometry : widget->frameGeometry();
    if (hiddenAtEdge && visible == 0) {
        // One pixel onto the screen: the outermost pixel row or column touches it.
        switch (dockMode) {
        case DockedLeft:
            frame.translate(1, 0);
            break;
        case DockedTop:
            frame.translate(0, 1);
            break;
        case DockedRight:
            frame.translate(-1, 0);
            break;
        default:
            frame.translate(0, -1);
            break;
        }
    }
    QRect clip;
    if (topLevel)
        clip = frame.intersected(screenGeometry(screenNumber()));
    else if (parent)
        clip = frame.intersected(parent->rect());
    return clip.isValid() && clip.contains(cursor);
}

int DockableWidget::edgeScreenIndex(const QRect& frame, const QList<QRect>& screens) const
{
    // Full screen, it slides at the edge of the monitor it fills, whatever lies beyond.
    if (maximized) {
        const int filled = QGuiApplication::screens().indexOf(screenToFill());
        if (filled >= 0 && filled < screens.size())
            return filled;
    }
    // Where a monitor that is not its own goes or moves, another may now share more of the
    // frame's length: the frame stays with the monitor it was placed along.
    const int own = QGuiApplication::screens().indexOf(edgeMonitor());
    if (own >= 0 && own < screens.size() && edgeIsFree(dockMode, screens.at(own), frame, visible, screens))
        return own;
    return edgeScreen(dockMode, frame, visible, screens);
}

QScreen* DockableWidget::edgeMonitor() const
{
    if (edgeMonitorName.isEmpty())
        return nullptr;
    const auto screens = QGuiApplication::screens();
    const auto named = std::find_if(screens.cbegin(), screens.cend(),
                                    [this](const QScreen* screen) { return screen->name() == edgeMonitorName; });
    return named != screens.cend() ? *named : nullptr;
}

void DockableWidget::keepEdgeMonitor(QScreen* screen)
{
    // By name: the output is the monitor, and a monitor plugged back is a new screen object.
    edgeMonitorName = screen ? screen->name() : QString();
    edgeMonitorGeometry = screen && !edgeMonitorName.isEmpty() ? screen->geometry() : QRect();
}

void DockableWidget::followEdgeMonitor()
{
    QScreen* own = edgeMonitor();
    if (!own || !edgeMonitorGeometry.isValid())
        return;
    const QPoint moved = own->geometry().topLeft() - edgeMonitorGeometry.topLeft();
    edgeMonitorGeometry = own->geometry();
    if (moved.isNull())
        return;
    dockedGeometry.translate(moved);
    shownGeometry.translate(moved);
    // Hidden, its place is the docked rect; else where it stands.
    if (slideState != Hidden)
        widget->move(widget->pos() + moved);
}

QScreen* DockableWidget::screenToFill() const
{
    if (QScreen* own = edgeMonitor())
        return own;
    // Its own monitor gone, the one nearest to where that was.
    return nearestScreen(edgeMonitorGeometry.isValid() ? edgeMonitorGeometry : widget->geometry());
}

QRect DockableWidget::edgeScreenArea(const QRect& frame, QPoint* position) const
{
    const QList<QRect> screens = screenGeometries();
    const int index = edgeScreenIndex(frame, screens);
    const QRect area = index >= 0 ? screens.at(index) : screenGeometry(-1);
    *position = edgePosition(dockMode, area, frame, visible);
    return area;
}

QPoint DockableWidget::dockedPosition(const QRect& frame) const
{
    QPoint position;
    const QRect area = edgeScreenArea(frame, &position);
    if (!area.isValid())
        return position;
    // Wholly along the edge of the screen it slides in on: a part beyond that screen's
    // end (a monitor went away, a resolution shrank) is out of the user's reach.
    return dockedOn(dockMode, area, QRect(position, frame.size()), visible).topLeft();
}

QRect DockableWidget::placedFrame() const
{
    const QRect frame = widget->frameGeometry();
    // Hidden, the frame stands where it was put: a window manager may have moved a
    // window it found off its screens, and that place is none the user chose.
    if (topLevel && isDocked() && slideState == Hidden && dockedGeometry.isValid())
        return QRect(dockedGeometry.topLeft(), frame.size());
    return frame;
}

void DockableWidget::fitAlongEdge()
{
    if (!widget || !topLevel || !isDocked() || maximized)
        return;
    const QRect frame = placedFrame();
    QPoint position;
    const QRect area = edgeScreenArea(frame, &position);
    if (!area.isValid())
        return;
    QSize size = frame.size();
    if (slidesAlongX(dockMode))
        size.setHeight(qMin(size.height(), area.height()));
    else
        size.setWidth(qMin(size.width(), area.width()));
    if (size != frame.size())
        setFrameGeometry(QRect(widget->frameGeometry().topLeft(), size));
}

void DockableWidget::widgetResized(QEvent* event)
{
    if (!widget || !topLevel || !isDocked() || slides())
        return;
    // While the screens change, a window manager may move the frame about with them: it is
    // placed once they have stood still.
    const bool settling = screensSettling();
    if (event && settling)
        return;
    // A move the monitor made first, whichever of the two is told of the change first.
    if (!settling)
        followEdgeMonitor();
    const QRect frame = widget->frameGeometry();
    QRect placed = placedFrame();
    // Moved by the window system, not by the program (a user's drag): a window manager that
    // keeps windows on the screens put a frame that lay on no monitor on the nearest one, or
    // a place asked for earlier comes back late. Neither is the user's: shown, the frame
    // stays where it was put, along its own monitor.
    const bool movedAway = event && event->type() == QEvent::Move && event->spontaneous() && slideState == Shown
                           && shownGeometry.isValid();
    if (movedAway)
        placed.moveTopLeft(shownGeometry.topLeft());
    const QPoint position = dockedPosition(placed);
    const auto screens = QGuiApplication::screens();
    QScreen* edge = screens.value(edgeScreenIndex(placed, screenGeometries()));
    // Another monitor becomes its own only on screens that stood still.
    if (edge && !settling && (edge->name() != edgeMonitorName || !edgeMonitorGeometry.isValid()))
        keepEdgeMonitor(edge);
    if (event && event->type() == QEvent::Move && slideState == Hidden && visible > 0 && widget->isVisible()) {
        if (frame.topLeft() != position) {
            // A window manager that keeps windows on the screen put it back inside:
            // take it away wholly rather than leave more of it in sight.
            widget->setVisible(false);
        }
    }
    followFrame(position.x(), position.y());
    // A window manager that places the windows it maps by itself (a tiling one's floating
    // ones) put the shown frame away from its edge: it goes back, a few times at most, in
    // case the window manager insists.
    if (movedAway && frame.topLeft() != shownGeometry.topLeft() && placesTakenBack < mostPlacesTakenBack) {
        ++placesTakenBack;
        widget->move(shownGeometry.topLeft());
    }
}

void DockableWidget::parentResized(QEvent* event)
{
    Q_UNUSED(event)
    if (!widget || topLevel || !widget->parentWidget() || !isDocked() || slides())
        return;
    const QRect frame = widget->frameGeometry();
    const QPoint position = edgePosition(dockMode, widget->parentWidget()->rect(), frame, visible);
    followFrame(position.x(), position.y());
    widget->move(slideState == Hidden ? dockedGeometry.topLeft() : shownGeometry.topLeft());
}

void DockableWidget::desktopResized(int screen)
{
    Q_UNUSED(screen)
    // The settle places it once the screens stand still.
    if (!widget || !topLevel || screensSettling())
        return;
    if (isDocked() && slides()) {
        // The slide runs between rects of the screens it began on.
        placeAfterSlide = true;
        return;
    }
    if (maximized) {
        fillItsScreen();
        return;
    }
    if (!isDocked()) {
        keepOnScreen();
        return;
    }
    followEdgeMonitor();
    if (stretched)
        applyStretch();
    fitAlongEdge();
    widgetResized(nullptr);
    setFrameGeometry(slideState == Hidden ? dockedGeometry : shownGeometry);
}

void DockableWidget::keepOnScreen()
{
    if (!widget || !topLevel || isDocked())
        return;
    if (maximized) {
        fillItsScreen();
        return;
    }
    // A window the desktop does not hold wholly, on a monitor that went away or beyond
    // a shrunk resolution, is out of the user's reach: desktops move their own windows
    // onto a screen, and so does the frame.
    const QRect frame = widget->frameGeometry();
    const QRect placed = placedOnNearestScreen(frame);
    if (placed != frame)
        setFrameGeometry(placed);
}

void DockableWidget::fillItsScreen()
{
    // A full-screen window, docked or not, fills the screen it is now on, as it filled
    // the one that went away.
    QScreen* screen = screenToFill();
    if (!screen)
        return;
    if (isDocked())
        keepEdgeMonitor(screen);
    if (widget->geometry() != maximizedGeometry(screen))
        widget->setGeometry(maximizedGeometry(screen));
    if (!isDocked())
        return;
    // It slides at that screen's edge; hidden, it waits there.
    dockedGeometry = QRect();
    widgetResized(nullptr);
    if (slideState == Hidden)
        setFrameGeometry(dockedGeometry);
}

void DockableWidget::updateRects(int x, int y)
{
    if (!widget)
        return;
    const QSize size = widget->frameGeometry().size();
    dockedGeometry = QRect(QPoint(x, y), size);
    shownGeometry = dockedGeometry;
    switch (dockMode) {
    case DockedLeft:
        shownGeometry.translate(size.width() - visible, 0);
        break;
    case DockedTop:
        shownGeometry.translate(0, size.height() - visible);
        break;
    case DockedRight:
        shownGeometry.translate(-(size.width() - visible), 0);
        break;
    case DockedBottom:
        shownGeometry.translate(0, -(size.height() - visible));
        break;
    default:
        break;
    }
    updateFrameRange();
}

void DockableWidget::followFrame(int x, int y)
{
    const QRect before = dockedGeometry;
    updateRects(x, y);
    if (dockedGeometry != before)
        emit dockedPlaceChanged();
}

void DockableWidget::updateFrameRange()
{
    if (!slideTimeLine || !isDocked())
        return;
    if (slidesAlongX(dockMode))
        slideTimeLine->setFrameRange(dockedGeometry.left(), shownGeometry.left());
    else
        slideTimeLine->setFrameRange(dockedGeometry.top(), shownGeometry.top());
}

// By value: the resize below recomputes the rects that callers pass in.
void DockableWidget::setFrameGeometry(QRect frame)
{
    if (!frame.isValid())
        return;
    const QSize margins = widget->frameGeometry().size() - widget->geometry().size();
    widget->resize(frame.size() - margins);
    widget->move(frame.topLeft());
}

void DockableWidget::applyStretch()
{
    // Only the size along the edge and the position across it: where the frame
    // stands on the sliding axis stays for widgetResized() to decide. The edge is the
    // desktop's outer one, which may be another screen's than the frame's own: the
    // frame takes the size of the screen it slides in on.
    const QRect frame = placedFrame();
    QPoint position;
    const QRect area = edgeScreenArea(frame, &position);
    if (slidesAlongX(dockMode))
        setFrameGeometry(QRect(QPoint(frame.x(), area.top()), QSize(frame.width(), area.height())));
    else if (dockMode != Undocked)
        setFrameGeometry(QRect(QPoint(area.left(), frame.y()), QSize(area.width(), frame.height())));
}

void DockableWidget::undoStretch()
{
    if (stretched && sizeBeforeStretch.isValid())
        widget->resize(sizeBeforeStretch);
    stretched = false;
}

// ---- modes

void DockableWidget::setMode(Mode mode, bool stretch)
{
    if (!widget || mode < Undocked || mode > DockedBottom)
        return;
    stretch = stretch && mode != Undocked && topLevel;
    if (mode == dockMode && stretch == stretched)
        return;
    if (dockMode == Undocked && !maximized)
        undockedGeometry = widget->geometry();
    stopTimers();
    if (topLevel && !maximized)
        undoStretch();
    stretched = false;
    dockMode = mode;
    // The edge's monitor is chosen afresh from where the frame stands.
    keepEdgeMonitor(nullptr);

    if (mode == Undocked) {
        slideState = Hidden;
        if (topLevel) {
            if (!undockedGeometry.isValid())
                undockedGeometry = widget->geometry();
            if (!isValid(undockedGeometry, Undocked))
                ::centerOnScreen(undockedGeometry);
        }
        if (topLevel) {
            widget->winId();
            QWindow* window = widget->windowHandle();
            DesktopRequestWatch::keepOnAll(window, false);
            // Off every desktop but the user's, as a floating window is.
            VirtualDesktop::setOnAll(window, false);
            // An ordinary window again: mapped anew below, so that the window manager reads it.
            if (DockWindowType::apply(window, false) && widget->isVisible())
                widget->setVisible(false);
        }
        if (maximized) {
            showNormal();
            return;
        }
        widget->setGeometry(undockedGeometry);
        show();
        return;
    }

    slideState = Shown;
    placesTakenBack = 0;
    if (topLevel) {
        // A maximised widget keeps the stretch for showNormal().
        stretched = stretch;
        if (stretch && !maximized) {
            sizeBeforeStretch = widget->size();
            applyStretch();
        }
        widgetResized(nullptr);
        setFrameGeometry(shownGeometry);
    } else {
        parentResized(nullptr);
    }
    if (topLevel) {
        // On every desktop, as docks and panels are, and kept there; under a window manager
        // that tiles, floating as they do: mapped anew below, so that it reads the new type.
        widget->winId();
        QWindow* window = widget->windowHandle();
        if (DockWindowType::apply(window, true) && widget->isVisible())
            widget->setVisible(false);
        VirtualDesktop::setOnAll(window, true);
        DesktopRequestWatch::keepOnAll(window, true);
    }
    widget->setVisible(true);
    widget->raise();
    if (topLevel)
        widget->activateWindow();
    updateFrameRange();
    autoHideTimer->start(hideDelay);
    mousePollTimer->start(mousePollInterval);
}

void DockableWidget::stopTimers()
{
    if (!mousePollTimer)
        return;
    mousePollTimer->stop();
    showDelayTimer->stop();
    autoHideTimer->stop();
    slideTimeLine->stop();
    // A stopped slide never ends: whoever stopped it places the frame.
    placeAfterSlide = false;
}

void DockableWidget::setAnimationParams(int duration, QTimeLine::CurveShape shape)
{
    if (!slideTimeLine)
        return;
    slideTimeLine->setDuration(qMax(minimumSlideDuration, duration));
    if (shape >= QTimeLine::EaseInCurve && shape <= QTimeLine::CosineCurve)
        slideTimeLine->setCurveShape(shape);
}

void DockableWidget::setShowDelay(int ms)
{
    revealDelay = qMax(0, ms);
}

void DockableWidget::setAutoHideDelay(int ms)
{
    hideDelay = qMax(minimumAutoHideDelay, ms);
}

void DockableWidget::setShowModifiers(Qt::KeyboardModifiers modifiers)
{
    revealModifiers = modifiers & Qt::KeyboardModifierMask;
}

void DockableWidget::setShowByMouse(bool on)
{
    showByMouse = on;
}

// ---- showing and hiding

bool DockableWidget::isMinimized() const
{
    if (!widget || !topLevel || !widget->isVisible())
        return false;
    const WindowHidingState hiding = WindowHidingState::of(widget->windowHandle());
    return widget->isMinimized() || hiding.minimized || hiding.desktopShown;
}

bool DockableWidget::isOutOfSight() const
{
    if (!widget || !topLevel || !widget->isVisible())
        return false;
    return widget->isMinimized() || WindowHidingState::of(widget->windowHandle()).outOfSight();
}

bool DockableWidget::cursorAtHiddenEdge() const
{
    if (!widget || !isDocked())
        return false;
    if (slideState == Hidden)
        return isUnderCursor();
    // Minimized or covered where it showed, it waits at its edge as if slid out: the
    // place is asked first, the window system only when the cursor is there.
    return topLevel && cursorWithin(true) && isOutOfSight();
}

void DockableWidget::restoreFromMinimized()
{
    // Qt keeps the state while the window is hidden too: shown so, it would be mapped
    // minimized again. Cleared, a minimized window is mapped; its geometry stays.
    if (widget->windowState() & Qt::WindowMinimized)
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    else if (widget->isVisible() && WindowHidingState::of(widget->windowHandle()).minimized)
        MinimizedWindow::restore(widget->windowHandle());
}

void DockableWidget::bringToFront()
{
    placesTakenBack = 0;
    if (topLevel) {
        // Made now, so that what a window manager reads when it maps the window is set first.
        widget->winId();
        QWindow* window = widget->windowHandle();
        // Docked from a saved frame, it was never docked by setMode(): its type and its watch
        // are set here. A window manager reads a new type when the window is mapped, below.
        if (DockWindowType::apply(window, isDocked()) && widget->isVisible())
            widget->setVisible(false);
        DesktopRequestWatch::keepOnAll(window, isDocked());
        const WindowHidingState hiding = WindowHidingState::of(window);
        // While the desktop is shown, the window manager would keep a window given back
        // out of sight as well: the mode ends first, as a task bar ends it.
        if (hiding.desktopShown)
            ShowDesktopMode::end();
        restoreFromMinimized();
        const bool shown = widget->isVisible();
        const bool elsewhere = shown && (hiding.onOtherDesktop || hiding.unmappedByManager);
        if (isDocked()) {
            // On every desktop, as docks and panels are. Where the window manager kept it off
            // the user's desktop anyway (one without windows on every desktop, or one that
            // hid it all the same), it comes to the user's desktop first, as a floating one does.
            if (elsewhere)
                VirtualDesktop::moveToCurrent(window);
            if (elsewhere || !hiding.onAllDesktops)
                VirtualDesktop::setOnAll(window, true);
        } else if (elsewhere || !shown) {
            // Floating, it comes to the desktop the user is on before it is raised there.
            VirtualDesktop::moveToCurrent(window);
            if (elsewhere)
                DesktopRequestWatch::followMoveToCurrent(window);
        }
    }
    widget->setVisible(true);
    widget->raise();
    if (topLevel)
        widget->activateWindow();
    else
        widget->updateGeometry();
    WindowHidingState::forget();
}

void DockableWidget::checkMousePos()
{
    const bool wanted = widget && isDocked() && showByMouse && cursorAtHiddenEdge()
                        && (!revealModifiers || (getKeyboardModifiers() & revealModifiers));
    if (!wanted) {
        // The cursor left the edge before the delay ran out: a brief touch shows nothing.
        showDelayTimer->stop();
        return;
    }
    if (!showDelayTimer->isActive())
        showDelayTimer->start(revealDelay);
}

void DockableWidget::readyToShow()
{
    if (cursorAtHiddenEdge())
        UserActivation::asPager().bring(topLevel ? widget->windowHandle() : nullptr, [this] { show(); });
}

void DockableWidget::showByHotkey()
{
    if (!widget)
        return;
    // The key press went to the grab, not to a window of the program's: a window manager
    // that lets no program take the focus (fluxbox) gives it to a pager's request.
    UserActivation::asPager().bring(topLevel ? widget->windowHandle() : nullptr, [this] { show(); });
}

bool DockableWidget::isShown() const
{
    return widget && widget->isVisible() && (!isDocked() || slideState == Shown || slideState == Showing)
           && !isOutOfSight();
}

void DockableWidget::show()
{
    if (!widget)
        return;
    // Asked for while the screens change, it comes on them as they stand: its place on the
    // screens before may be gone.
    if (screensSettle)
        screensSettle->settleNow();
    if (!isDocked())
        keepOnScreen();
    const bool wasOutOfSight = isDocked() && slideState == Shown && isOutOfSight();
    bringToFront();
    if (!isDocked()) {
        emit shown();
        return;
    }
    if (slideState != Hidden && slideState != Hiding) {
        // Shown again (given back from minimized or covered, or asked for while in sight):
        // its auto-hide delay starts afresh, or it would slide away at once when asked for
        // late in the delay. Sliding in, the delay starts when the slide ends.
        if (slideState == Shown)
            autoHideTimer->start(hideDelay);
        if (wasOutOfSight)
            emit shown();
        return;
    }
    showDelayTimer->stop();
    autoHideTimer->stop();
    slideState = Showing;
    slideTimeLine->setDirection(QTimeLine::Forward);
    if (slideTimeLine->state() != QTimeLine::Running)
        slideTimeLine->start();
}

void DockableWidget::hide()
{
    if (!widget)
        return;
    if (!isDocked()) {
        widget->setVisible(false);
        emit hidden();
        return;
    }
    if ((slideState == Shown || slideState == Showing) && widget->isVisible())
        startHiding();
}

void DockableWidget::startHiding()
{
    autoHideTimer->stop();
    slideState = Hiding;
    slideTimeLine->setDirection(QTimeLine::Backward);
    if (slideTimeLine->state() != QTimeLine::Running)
        slideTimeLine->start();
}

void DockableWidget::animateWidget(int value)
{
    if (!widget || !isDocked() || !slides())
        return;
    if (slidesAlongX(dockMode))
        widget->move(value, widget->y());
    else
        widget->move(widget->x(), value);
}

void DockableWidget::finishAnimation()
{
    if (!widget || !isDocked())
        return;
    if (slideState == Hiding) {
        // Unmapped before it goes off the screens: a window manager moves a window it
        // manages back onto its screen, and that would be taken as a new place.
        if (visible == 0 && topLevel)
            widget->setVisible(false);
        widget->move(dockedGeometry.topLeft());
        slideState = Hidden;
        emit hidden();
    } else if (slideState == Showing) {
        widget->move(shownGeometry.topLeft());
        slideState = Shown;
        emit shown();
        autoHideTimer->start(hideDelay);
    }
    if (placeAfterSlide) {
        placeAfterSlide = false;
        desktopResized(-1);
    }
}

void DockableWidget::autoHide()
{
    if (!widget || !isDocked() || !autoHideOn || slideState != Shown)
        return;
    bool ok = true;
    emit autoHideRequest(&ok);
    if (slideState != Shown || !autoHideOn)
        return; // a receiver changed the frame meanwhile
    if (ok && !isUnderCursor())
        startHiding();
    else
        autoHideTimer->start(hideDelay);
}

void DockableWidget::setAutoHide(bool on)
{
    if (on == autoHideOn)
        return;
    autoHideOn = on;
    if (!widget)
        return;
    if (on && slideState == Shown && isDocked())
        autoHideTimer->start(hideDelay);
    else if (!on) {
        autoHideTimer->stop();
        if (slideState == Hiding)
            show();
    }
}

void DockableWidget::showMaximized()
{
    if (!widget || !topLevel || (isDocked() && slideState != Shown))
        return;
    if (!maximized) {
        if (!isDocked())
            undockedGeometry = widget->geometry();
        savedDockedRect = dockedGeometry;
        savedShownRect = shownGeometry;
        savedUndockedRect = undockedGeometry;
        maximizedMode = dockMode;
        maximized = true;
        widget->setGeometry(maximizedGeometry(QGuiApplication::screens().value(screenNumber())));
    }
    bringToFront();
    emit shown();
}

void DockableWidget::showNormal()
{
    if (!widget || !topLevel || (isDocked() && slideState != Shown))
        return;
    if (maximized) {
        maximized = false;
        dockedGeometry = savedDockedRect;
        shownGeometry = savedShownRect;
        undockedGeometry = savedUndockedRect;
        if (!undockedGeometry.isValid())
            undockedGeometry = QRect(QPoint(), screenGeometry(screenNumber()).size() / 2);
        if (!isValid(undockedGeometry, Undocked))
            ::centerOnScreen(undockedGeometry);
        if (isDocked()) {
            if (maximizedMode != dockMode || !shownGeometry.isValid()) {
                // Docked since it was maximised: the saved rects belong to another
                // edge or to none, so take the normal size to this edge.
                widget->resize(undockedGeometry.size());
                if (stretched) {
                    sizeBeforeStretch = widget->size();
                    applyStretch();
                }
                widgetResized(nullptr);
            }
            setFrameGeometry(shownGeometry);
            // The screens may have changed while it filled one.
            fitAlongEdge();
            widgetResized(nullptr);
            setFrameGeometry(shownGeometry);
        } else {
            widget->setGeometry(undockedGeometry);
        }
    }
    bringToFront();
    emit shown();
}

bool DockableWidget::staysOnTop() const
{
    return widget && widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void DockableWidget::stayOnTop(bool on)
{
    if (!widget || !topLevel || on == staysOnTop())
        return;
    const bool wasVisible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // New window flags hide the window: mapped again, a docked one is on every desktop again.
    if (isDocked())
        VirtualDesktop::setOnAll(widget->windowHandle(), true);
    if (wasVisible)
        widget->setVisible(true);
}

Qt::KeyboardModifiers DockableWidget::getKeyboardModifiers() const
{
    // Asks the window system: the modifiers count while another program is in front.
    return QGuiApplication::queryKeyboardModifiers();
}

void DockableWidget::centerOnScreen()
{
    if (!widget || !topLevel)
        return;
    ::centerOnScreen(widget);
    if (widget->isVisible()) {
        widget->raise();
        widget->activateWindow();
    }
}

void DockableWidget::resizeOnScreen(int widthPercent, int heightPercent)
{
    if (!widget || !topLevel)
        return;
    ::resizeOnScreen(widget, widthPercent, heightPercent);
    if (widget->isVisible()) {
        widget->raise();
        widget->activateWindow();
    }
}

// ---- hotkeys

bool DockableWidget::setShowHotkey(const QKeySequence& sequence)
{
    if (!widget)
        return false;
    if (!showShortcut) {
        showShortcut = new QShortcut(widget);
        connect(showShortcut, &QShortcut::activated, this, &DockableWidget::show);
        connect(showShortcut, &QShortcut::activatedAmbiguously, this, &DockableWidget::show);
    }
    if (!showKeys.isEmpty() && topLevel)
        HotkeyManager::disconnect(showKeys, this, SLOT(showByHotkey()));
    showKeys = sequence;
    showShortcut->setKey(sequence);
    if (sequence.isEmpty())
        return true;
    if (topLevel) {
        // Bound system-wide so it works while another program is in front.
        showShortcut->setEnabled(false);
        return HotkeyManager::connect(sequence, this, SLOT(showByHotkey()));
    }
    showShortcut->setEnabled(true);
    return true;
}

bool DockableWidget::setHideHotkey(const QKeySequence& sequence)
{
    if (!widget)
        return false;
    if (!hideShortcut) {
        hideShortcut = new QShortcut(widget);
        connect(hideShortcut, &QShortcut::activated, this, &DockableWidget::hide);
        connect(hideShortcut, &QShortcut::activatedAmbiguously, this, &DockableWidget::hide);
    }
    hideKeys = sequence;
    hideShortcut->setKey(sequence);
    if (!sequence.isEmpty())
        hideShortcut->setEnabled(true);
    return true;
}
