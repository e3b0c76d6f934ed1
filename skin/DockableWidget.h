#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimeLine>

#include <memory>

class ObjectEventFilter;
class ScreenChangesSettle;
class QEvent;
class QScreen;
class QSettings;
class QShortcut;
class QTimer;
class QWidget;
class QXmlStreamReader;
class QXmlStreamWriter;

// Docks a widget to an edge (a screen's for a window, its parent's for a child).
// Docked, the widget waits outside the edge with `visibleSize` pixels left inside,
// slides in when the mouse touches the edge or the show hotkey is pressed, and
// slides out again after the auto-hide delay unless the cursor is over it or a
// listener of autoHideRequest() objects. The widget is never subclassed: all is
// done through geometry calls, event filters and timers.
class DockableWidget : public QObject
{
    Q_OBJECT

public:
    enum Mode { Undocked = 0, DockedLeft = 1, DockedTop = 2, DockedRight = 3, DockedBottom = 4 };
    Q_ENUM(Mode)
    enum State { Hidden = 0, Hiding = 1, Showing = 2, Shown = 3 };

    static constexpr int mousePollInterval = 150;
    static constexpr int slideUpdateInterval = 20;
    static constexpr int defaultSlideDuration = 600;
    static constexpr int defaultAutoHideDelay = 2000;
    // Lower bounds that keep a zero read from a file from becoming a busy loop.
    static constexpr int minimumAutoHideDelay = 100;
    static constexpr int minimumSlideDuration = slideUpdateInterval;
    // The longest delay or slide a stored frame keeps, in milliseconds.
    static constexpr int maximumDelay = 600000;

    // A null widget gives an inert frame.
    DockableWidget(QWidget* widget, int visibleSize);
    ~DockableWidget() override;

    QWidget* managedWidget() const { return widget; }
    Mode mode() const { return dockMode; }
    State state() const { return slideState; }
    // The widget is in the user's sight: visible, not hidden by the window manager in any
    // way (minimized, on another desktop, covered, off the monitors) and, when docked,
    // slid in or sliding in.
    bool isShown() const;
    // A window the window manager has minimized (by its button, a taskbar, "show desktop").
    bool isMinimized() const;
    // Docked along the whole edge ("dock left, stretched").
    bool isStretched() const { return stretched; }
    bool isMaximized() const { return maximized; }
    int visibleSize() const { return visible; }
    int autoHideDelay() const { return hideDelay; }
    int showDelay() const { return revealDelay; }
    bool isAutoHide() const { return autoHideOn; }
    bool showsByMouse() const { return showByMouse; }
    Qt::KeyboardModifiers showModifiers() const { return revealModifiers; }
    QKeySequence showHotkey() const { return showKeys; }
    QKeySequence hideHotkey() const { return hideKeys; }
    QRect dockedRect() const { return dockedGeometry; }
    QRect shownRect() const { return shownGeometry; }
    QRect undockedRect() const { return undockedGeometry; }
    int animationDuration() const;
    QTimeLine::CurveShape animationCurveShape() const;

    // `stretched` docks along the whole edge; the mode and the stretch are compared
    // together, so switching between the two forms of one edge takes effect.
    void setMode(Mode mode, bool stretched = false);
    void setAnimationParams(int duration, QTimeLine::CurveShape shape);
    void setShowDelay(int ms);
    void setAutoHideDelay(int ms);
    void setShowModifiers(Qt::KeyboardModifiers modifiers);
    // A window's show hotkey is bound system-wide: false when the desktop refused
    // it (another program holds it). A child's is local to its window.
    bool setShowHotkey(const QKeySequence& sequence);
    // Always local to the widget's window.
    bool setHideHotkey(const QKeySequence& sequence);

    bool staysOnTop() const;
    int screenNumber() const;
    bool isUnderCursor() const;
    Qt::KeyboardModifiers getKeyboardModifiers() const;
    void centerOnScreen();
    void resizeOnScreen(int widthPercent, int heightPercent);

    // Five elements (Attributes, Shown, Docked, Undocked, Hotkeys) inside the
    // element open in the writer.
    void save(QXmlStreamWriter& writer);
    // Reads up to and including the end of the element the reader stands on,
    // then places the widget. False when the frame could not be placed from it.
    bool restore(QXmlStreamReader& reader);
    void save(QSettings& settings);
    bool restore(QSettings& settings);
    void readUnknownElement(QXmlStreamReader& reader);

signals:
    void shown();
    void hidden();
    // A receiver clears *ok to keep the widget shown.
    void autoHideRequest(bool* ok);
    // Docked, the frame's size or its place along the edge changed (a user resized it or
    // slid it along), which the next save keeps; a slide in or out changes neither.
    void dockedPlaceChanged();

public slots:
    void readyToShow();
    void show();
    // Shown by its key, grabbed on the whole screen: asked for as a pager asks (UserActivation).
    void showByHotkey();
    void hide();
    void showNormal();
    void showMaximized();
    void stayOnTop(bool on);
    void setAutoHide(bool on);
    void setShowByMouse(bool on);

private slots:
    void parentResized(QEvent* event);
    void widgetResized(QEvent* event);
    void desktopResized(int screen);
    void checkMousePos();
    void autoHide();
    void updateRects(int x, int y);
    // updateRects() from a move or resize of the docked frame: told when its place changed.
    void followFrame(int x, int y);
    void animateWidget(int value);
    void finishAnimation();

private:
    bool isDocked() const { return dockMode != Undocked; }
    bool slides() const { return slideState == Hiding || slideState == Showing; }
    QRect screenGeometry(int screen) const;
    // The area a maximized frame fills on `screen` (none: the primary screen's).
    QRect maximizedGeometry(const QScreen* screen) const;
    // Of `screens`, the one a docked frame at `frame` slides in on: full screen, the monitor it
    // fills; else its own monitor while that is there and nothing lies beyond its edge where
    // the frame waits, else edgeScreen()'s.
    int edgeScreenIndex(const QRect& frame, const QList<QRect>& screens) const;
    // The monitor the docked frame lies along, while it is there.
    QScreen* edgeMonitor() const;
    void keepEdgeMonitor(QScreen* screen);
    // Moves the docked frame as far as its monitor moved since it was placed along it.
    void followEdgeMonitor();
    // The screen a full-screen frame fills: its monitor while there, else the nearest.
    QScreen* screenToFill() const;
    // The screen a docked frame of `frame`'s size slides in on; `position` gets the frame's
    // place at the edge, before it is moved along the edge onto that screen.
    QRect edgeScreenArea(const QRect& frame, QPoint* position) const;
    // The frame's place at the edge, wholly along the screen it slides in on where it fits.
    QPoint dockedPosition(const QRect& frame) const;
    // Docked: no longer along the edge than the screen it slides in on.
    void fitAlongEdge();
    void updateFrameRange();
    void setFrameGeometry(QRect frame);
    // Undocked: moves the window onto the nearest screen when no screen holds it whole.
    void keepOnScreen();
    // Full screen: fills the screen that now holds it.
    void fillItsScreen();
    // The frame where the frame put it: hidden, its docked place whatever a window
    // manager reports.
    QRect placedFrame() const;
    void applyStretch();
    void undoStretch();
    // Whether the cursor is over the frame; `hiddenAtEdge`: over where the frame waits at
    // its edge, whatever a window manager reports.
    bool cursorWithin(bool hiddenAtEdge) const;
    // A window the window manager keeps out of sight: minimized, the desktop shown, on
    // another desktop, covered by other windows or off the monitors.
    bool isOutOfSight() const;
    // Docked, out of sight and the cursor at its edge: slid out, or minimized or covered
    // where it showed. A touch there brings it.
    bool cursorAtHiddenEdge() const;
    void startHiding();
    // Shown, restored when minimized, on the user's desktop (docked: on every one),
    // raised and, for a window, activated.
    void bringToFront();
    // A minimized window is given back where it was, docked or not.
    void restoreFromMinimized();
    void stopTimers();
    void resetForRestore();
    bool placeRestored(bool rectsRead, bool fromSettings);
    void watchScreens();
    // The screens changed a moment ago and may change again: nothing is placed by them yet.
    bool screensSettling() const;

    QWidget* widget;
    QTimer* mousePollTimer = nullptr;
    QTimer* showDelayTimer = nullptr;
    QTimer* autoHideTimer = nullptr;
    QTimeLine* slideTimeLine = nullptr;
    QShortcut* showShortcut = nullptr;
    QShortcut* hideShortcut = nullptr;
    std::unique_ptr<ObjectEventFilter> resizeFilter;
    std::unique_ptr<ObjectEventFilter> moveFilter;
    ScreenChangesSettle* screensSettle = nullptr;

    Mode dockMode = Undocked;
    State slideState = Hidden;
    Mode maximizedMode = Undocked;
    QRect savedDockedRect, savedShownRect, savedUndockedRect;
    QRect dockedGeometry, shownGeometry, undockedGeometry;
    QSize sizeBeforeStretch;
    // A docked frame's monitor, by its output's name, and that monitor's geometry when the
    // frame was last placed along it: the place is kept relative to it.
    QString edgeMonitorName;
    QRect edgeMonitorGeometry;
    // The screens changed while the frame slid: it is placed again when the slide ends.
    bool placeAfterSlide = false;
    // How often the shown frame was taken back to its edge from where a window manager put it.
    static constexpr int mostPlacesTakenBack = 3;
    int placesTakenBack = 0;
    int visible;
    int hideDelay = defaultAutoHideDelay;
    int revealDelay = 0;
    bool autoHideOn = true;
    bool topLevel = false;
    bool maximized = false;
    bool stretched = false;
    bool showByMouse = true;
    Qt::KeyboardModifiers revealModifiers;
    QKeySequence showKeys;
    QKeySequence hideKeys;
};

// Whether a frame rectangle can stand there: one pixel moved onto the screen for a
// docked mode, it must touch a screen; undocked it must lie wholly on one.
bool isValid(const QRect& rect, DockableWidget::Mode mode);

// Of `screens`, the index of the one whose edge a frame docked by `mode` lies along: the one
// sharing most of the frame's stretch along the edge (else the nearest along it) whose edge
// there no other screen lies beyond, the outermost of equals. -1 without screens or undocked.
int edgeScreen(DockableWidget::Mode mode, const QRect& frame, int visible, const QList<QRect>& screens);
