/*
 * Helpers for placing top-level windows across the screens. They read screen rectangles from
 * QGuiApplication, pick a screen for a rect by centre, overlap or distance, and work out where a
 * window should stand: centred, cascaded, moved onto a screen or moved clear of others. Screen
 * lookups fall back from the window's screen to the screen under the pointer, then to the primary
 * screen, and then to an empty rect. The overloads that take lists of rects let callers plan
 * against a given set of screens instead of the live ones.
 */
#include "ScreenFunctions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

QRect primaryGeometry()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

QRect screenGeometryAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    const QRect geometry = screen ? screen->geometry() : QRect();
    // A screen that reports a null geometry counts as no screen.
    return geometry.isNull() ? primaryGeometry() : geometry;
}

QScreen* pointerScreen()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// A window not shown yet has no screen of its own but the first: it opens where the
// user works.
QRect screenGeometryOf(const QWidget* widget)
{
    QScreen* screen = widget->isVisible() ? widget->screen() : pointerScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    return geometry.isNull() ? primaryGeometry() : geometry;
}

// Integer halving: a 1000-wide window on a 1920-wide screen at 0 gets x = 460. A window wider than
// the screen starts before the screen's left edge.
QPoint centredTopLeft(const QRect& screen, const QSize& size)
{
    return QPoint(screen.left() + (screen.width() - size.width()) / 2,
                  screen.top() + (screen.height() - size.height()) / 2);
}

} // namespace

QList<QRect> screenGeometries()
{
    QList<QRect> geometries;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        geometries << screen->geometry();
    return geometries;
}

bool isVisibleRect(const QRect& rect, bool partly)
{
    // An invalid rect, empty or inverted, is never visible.
    if (!rect.isValid())
        return false;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect geometry = screen->geometry();
        if (partly ? geometry.intersects(rect) : geometry.contains(rect))
            return true;
    }
    return false;
}

int nearestScreen(const QRect& rect, const QList<QRect>& screens)
{
    int nearest = -1;
    qint64 mostCommon = 0;
    qint64 leastDistance = std::numeric_limits<qint64>::max();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& screen = screens.at(i);
        const QRect common = screen.intersected(rect);
        // A screen the rect does not touch gives an empty intersection, which counts as area 0.
        const qint64 area = common.isValid() ? qint64(common.width()) * common.height() : 0;
        // The gaps between the two along each axis; 0 where they overlap on it.
        const qint64 dx = qMax(0, qMax(screen.left() - rect.right(), rect.left() - screen.right()));
        const qint64 dy = qMax(0, qMax(screen.top() - rect.bottom(), rect.top() - screen.bottom()));
        const qint64 distance = dx * dx + dy * dy;
        // Overlap area wins. Only while no screen has overlapped yet does the smallest squared gap
        // decide, and ties keep the earlier screen. For example, a 200x100 rect at (-300,100) has
        // right edge -101; against a screen at (0,0) that gives dx=101, dy=0 and a distance of
        // 10201.
        if (area > mostCommon || (mostCommon == 0 && area == 0 && distance < leastDistance)) {
            nearest = i;
            mostCommon = area;
            leastDistance = distance;
        }
    }
    return nearest;
}

QRect placedOnNearestScreen(const QRect& window, const QList<QRect>& screens)
{
    for (const QRect& screen : screens) {
        if (screen.contains(window))
            return window;
    }
    const int index = nearestScreen(window, screens);
    if (index < 0 || !window.isValid())
        return window;
    const QRect& screen = screens.at(index);
    // The window is shrunk to fit, then clamped. A 1000x800 window at (1500,600) placed onto a
    // sole 1920x1080 screen at 0 keeps its size and moves to (920,280).
    QRect placed(window.topLeft(), window.size().boundedTo(screen.size()));
    placed.moveLeft(qBound(screen.left(), placed.left(), screen.right() + 1 - placed.width()));
    placed.moveTop(qBound(screen.top(), placed.top(), screen.bottom() + 1 - placed.height()));
    return placed;
}

QRect placedOnNearestScreen(const QRect& window)
{
    return placedOnNearestScreen(window, screenGeometries());
}

QPoint placeClearOf(const QRect& window, const QList<QRect>& others, const QRect& screen)
{
    // Sums the overlap with each of the others, so an area where two of them overlap each other
    // counts twice.
    const auto covered = [&](const QRect& place) {
        qint64 area = 0;
        for (const QRect& other : others) {
            const QRect both = other.intersected(place);
            area += qint64(both.width()) * both.height();
        }
        return area;
    };
    QPoint best = window.topLeft();
    qint64 least = covered(window);
    if (least == 0)
        return best;
    constexpr int gap = 8;
    const auto onScreen = [&](QPoint corner) {
        // When the window is larger than the screen, qBound returns the lower bound, which pins it
        // to the screen's left or top edge.
        corner.setX(qBound(screen.left(), corner.x(), screen.right() + 1 - window.width()));
        corner.setY(qBound(screen.top(), corner.y(), screen.bottom() + 1 - window.height()));
        return corner;
    };
    for (const QRect& other : others) {
        if (!other.intersects(window))
            continue;
        // Each candidate stands gap pixels to the right of, left of, below or above the covered
        // window and keeps the window's other coordinate.
        for (const QPoint& side : {QPoint(other.right() + 1 + gap, window.top()),
                                   QPoint(other.left() - gap - window.width(), window.top()),
                                   QPoint(window.left(), other.bottom() + 1 + gap),
                                   QPoint(window.left(), other.top() - gap - window.height())}) {
            const QPoint corner = onScreen(side);
            const qint64 area = covered(QRect(corner, window.size()));
            if (area < least) {
                least = area;
                best = corner;
            }
            // The search stops at the first candidate that covers nothing. Otherwise it keeps the
            // least covering one, and the earliest wins ties.
            if (area == 0)
                return best;
        }
    }
    return best;
}

void centerOnScreen(QWidget* widget)
{
    if (!widget)
        return;
    const QRect screen = screenGeometryOf(widget);
    // The frame size is used, so the title bar counts in the centring.
    widget->move(centredTopLeft(screen, widget->frameGeometry().size()));
}

void centerOnScreen(QRect& rect)
{
    const QRect screen = screenGeometryAt(rect.topLeft());
    rect.moveTopLeft(centredTopLeft(screen, rect.size()));
}

void resizeOnScreen(QWidget* widget, int widthPercent, int heightPercent)
{
    if (!widget)
        return;
    const QRect screen = screenGeometryOf(widget);
    // For example, 50% of a 1920x1080 screen at 0 gives 960x540 at (480,270).
    const QSize size(screen.width() * widthPercent / 100, screen.height() * heightPercent / 100);
    widget->setGeometry(QRect(centredTopLeft(screen, size), size));
}

QPoint cascadedTopLeft(const QRect& from, const QSize& size)
{
    // About a title bar's height: the window below still shows its title.
    const int step = 32;
    const QRect screen = screenGeometryAt(from.center());
    // A frame at (100,100) gives (132,132). If the frame is at (1200,100) and the new window is
    // 800 wide, 1232+800 is more than 1920, so x goes back to the screen's left edge.
    QPoint topLeft = from.topLeft() + QPoint(step, step);
    // A window partly off the screen, as one slid out of sight, leaves one that is on it.
    if (topLeft.x() < screen.left() || topLeft.x() + size.width() > screen.right() + 1)
        topLeft.setX(screen.left());
    if (topLeft.y() < screen.top() || topLeft.y() + size.height() > screen.bottom() + 1)
        topLeft.setY(screen.top());
    return topLeft;
}

QList<QPoint> cascadedApart(const QList<QRect>& windows)
{
    QList<QRect> placed;
    QList<QPoint> topLefts;
    for (const QRect& window : windows) {
        QRect place = window;
        // Each step moves it off one place; a cascade that comes round to a taken place
        // again (at a screen's edge) ends after as many steps as there are windows.
        for (int step = 0; step <= placed.size(); ++step) {
            // Only an exact top-left match counts as taken. Windows that overlap with different
            // top lefts stay where they are.
            const auto taken = std::find_if(placed.cbegin(), placed.cend(),
                                            [&](const QRect& other) { return other.topLeft() == place.topLeft(); });
            if (taken == placed.cend())
                break;
            // The window is cascaded from the one that holds its place, and the new place is
            // checked again on the next step.
            place.moveTopLeft(cascadedTopLeft(*taken, place.size()));
        }
        placed << place;
        topLefts << place.topLeft();
    }
    return topLefts;
}

QPoint centredOver(const QRect& owner, const QSize& size, const QRect& screen)
{
    QPoint topLeft = centredTopLeft(owner, size);
    if (!screen.isValid())
        return topLeft;
    // The far edges first: a window larger than the screen keeps its top left in sight.
    topLeft.setX(qMax(screen.left(), qMin(topLeft.x(), screen.right() + 1 - size.width())));
    topLeft.setY(qMax(screen.top(), qMin(topLeft.y(), screen.bottom() + 1 - size.height())));
    return topLeft;
}

void centerOverOwner(QWidget* window, const QWidget* owner)
{
    if (!window)
        return;
    // The size the window opens with, as show() would give it.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize size = window->frameGeometry().size();
    const QWidget* over = owner ? owner->window() : nullptr;
    // An owner that is hidden, or is the window itself, gives nothing to centre over, so the
    // screen under the pointer is used.
    if (over && over != window && over->isVisible()) {
        const QRect frame = over->frameGeometry();
        QScreen* screen = screenHolding(frame);
        // If no screen holds the owner's frame, the centred point is left unclamped.
        window->move(centredOver(frame, size, screen ? screen->availableGeometry() : QRect()));
        return;
    }
    QScreen* screen = pointerScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(centredOver(area, size, area));
}

QScreen* screenHolding(const QRect& rect)
{
    if (!rect.isValid())
        return nullptr;
    QScreen* screen = nearestScreen(rect);
    // Turns a screen that is merely nearest, without touching the rect, into null.
    return screen && screen->geometry().intersects(rect) ? screen : nullptr;
}

QScreen* nearestScreen(const QRect& rect)
{
    if (QScreen* screen = QGuiApplication::screenAt(rect.center()))
        return screen;
    const auto screens = QGuiApplication::screens();
    // screenGeometries lists the screens in the order screens() gives them, so the index picks the
    // matching screen.
    const int nearest = nearestScreen(rect, screenGeometries());
    return nearest >= 0 ? screens.at(nearest) : nullptr;
}

QString screenLabel(const QScreen* screen)
{
    if (!screen)
        return QString();
    const QString model = screen->model().trimmed();
    // Output "DP-1" with model "Monitor" gives "DP-1 (Monitor)". An empty model, or one that
    // repeats the name, gives the name alone.
    if (model.isEmpty() || model == screen->name())
        return screen->name();
    return QStringLiteral("%1 (%2)").arg(screen->name(), model);
}

void resizeOnScreen(QWidget* widget, int percent)
{
    resizeOnScreen(widget, percent, percent);
}

QSize sizeFromText(const QString& text)
{
    // The text is split at the first lowercase 'x', and each side is trimmed and must parse as a
    // positive int. "340x455" and " 340 x 455 " both give 340x455; "340X455" and "x455" give an
    // invalid size.
    const int x = text.indexOf(QLatin1Char('x'));
    if (x < 0)
        return QSize();
    bool widthOk = false;
    bool heightOk = false;
    const int width = text.left(x).trimmed().toInt(&widthOk);
    const int height = text.mid(x + 1).trimmed().toInt(&heightOk);
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return QSize();
    return QSize(width, height);
}
