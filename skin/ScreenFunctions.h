#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QScreen;
class QString;
class QWidget;

// The geometries of the screens there are, in the application's order.
QList<QRect> screenGeometries();

// True when a screen holds the rect whole (or, with `partly`, touches it at all).
bool isVisibleRect(const QRect& rect, bool partly);

// Of `screens`, the index of the one `rect` overlaps most, else of the one nearest to it;
// -1 without screens.
int nearestScreen(const QRect& rect, const QList<QRect>& screens);

// Where a window at `window` (a frame) stands wholly on one of `screens`, as desktops keep
// their own windows: where it is when one holds it, else moved the least way onto the
// nearest screen, and made as small as that screen where it is larger. `window` itself
// without screens.
QRect placedOnNearestScreen(const QRect& window, const QList<QRect>& screens);
// The same on the screens there are.
QRect placedOnNearestScreen(const QRect& window);

// Centre a widget (by its frame) or a rect on its screen. A widget not shown yet opens
// where the user works: on the screen under the pointer.
void centerOnScreen(QWidget* widget);
void centerOnScreen(QRect& rect);

// Where `window` may stand on `screen` covering as little of `others` as it can: its own
// place when that covers none, else the first free place beside one it covers (right,
// left, below, above, kept on the screen), else of those the one that covers least.
QPoint placeClearOf(const QRect& window, const QList<QRect>& others, const QRect& screen);

// The top left of a window of `size` centred over `owner` (a frame), moved as little as
// it takes to lie within `screen` (or at its top left when larger).
QPoint centredOver(const QRect& owner, const QSize& size, const QRect& screen);

// Centres `window`, a top-level window about to open, over `owner`'s window on that
// window's screen; without an owner on the screen, on the screen under the pointer.
void centerOverOwner(QWidget* window, const QWidget* owner);

// The screen that holds the centre of `rect`, else the one it overlaps most; null when
// it lies beside every screen.
QScreen* screenHolding(const QRect& rect);
// The same, but beside every screen the nearest: a frame left beside the screens when
// one went away belongs to one still there. Null without screens.
QScreen* nearestScreen(const QRect& rect);

// A screen as the desktop's display settings name it: its output's name, with the
// monitor's model when the monitor tells it.
QString screenLabel(const QScreen* screen);

// Size a widget to a share of its screen and centre it there (a widget not shown yet:
// the screen under the pointer).
void resizeOnScreen(QWidget* widget, int widthPercent, int heightPercent);
void resizeOnScreen(QWidget* widget, int percent);

// The top left of a window of `size` that opens beside one at `from` (a frame), so that
// neither hides the other: a step down and to the right, on the screen that holds
// `from`; at that screen's left or top edge where it would leave the screen.
QPoint cascadedTopLeft(const QRect& from, const QSize& size);

// The top lefts at which `windows` (frames, in the order they were placed) stand apart: one
// at exactly the top left of one before it, as two moved onto a screen from a monitor that
// is gone, is cascaded from that one (cascadedTopLeft) until its place is free.
QList<QPoint> cascadedApart(const QList<QRect>& windows);

// The size a panel's hidden size label gives as "width x height" ("340x455"), so a
// translation can give a panel another size; an invalid size for any other text.
QSize sizeFromText(const QString& text);
