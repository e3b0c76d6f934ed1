#include "UserActivation.h"

#include "WindowHidingState.h"
#include "WindowManagerMessage.h"
#include "X11Atoms.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <poll.h>

namespace {

// Asks for each of its windows in turn once all are mapped (their first expose); after a
// while it asks for those mapped by then. Qt's own activation of a window it has just
// mapped may still come after that: the focus it takes from the last window meanwhile is
// given back (twice at most), so the last ends in front with the focus as asked.
class ActivationRun : public QObject
{
public:
    // Owned by the last window, with which it goes, also when the program ends meanwhile.
    ActivationRun(const QList<QWindow*>& windows, std::function<void(QWindow*)> request)
        : QObject(windows.last())
        , request(std::move(request))
    {
        for (QWindow* window : windows) {
            this->windows.append(window);
            if (!window->isExposed())
                window->installEventFilter(this);
        }
        // A window the window manager keeps unmapped (on another desktop) holds up no other;
        // once asked, the focus is watched as long again.
        ending.setSingleShot(true);
        ending.setInterval(2000);
        connect(&ending, &QTimer::timeout, this, &ActivationRun::end);
        ending.start();
        if (allMapped())
            askForAll();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !asked && allMapped())
            askForAll();
        // The user's own choice of a window is no focus to give back.
        if (asked && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
            userActed = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool allMapped() const
    {
        return std::all_of(windows.cbegin(), windows.cend(),
                           [](const QPointer<QWindow>& window) { return !window || window->isExposed(); });
    }

    void askForAll()
    {
        asked = true;
        ending.start();
        // One the window manager has taken off the user's desktop meanwhile (a pager sent it
        // away; Qt may still count it exposed when only its frame went) is left there: asked
        // for, it would take the user along.
        WindowHidingState::forget();
        for (const QPointer<QWindow>& window : qAsConst(windows)) {
            if (window) {
                window->removeEventFilter(this);
                if (window->isExposed() && !WindowHidingState::of(window).unmappedByManager) {
                    request(window);
                    last = window;
                }
            }
        }
        if (last) {
            connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationRun::focusMoved);
            qGuiApp->installEventFilter(this);
        }
    }

    void focusMoved(QWindow* focus)
    {
        if (!last || focus == last || !windows.contains(focus) || userActed || givenBack >= 2)
            return;
        // Sent to another desktop meanwhile (by a pager), it is no longer the user's to see:
        // asked for there, it would take the user along. The window manager unmaps it
        // before it hands the focus on; its desktop number may follow later (i3).
        WindowHidingState::forget();
        const WindowHidingState where = WindowHidingState::of(last);
        if (where.onOtherDesktop || where.unmappedByManager || where.minimized)
            return;
        ++givenBack;
        request(last);
    }

    void end()
    {
        if (asked) {
            deleteLater();
            return;
        }
        askForAll();
    }

    QList<QPointer<QWindow>> windows;
    QPointer<QWindow> last;
    QTimer ending;
    std::function<void(QWindow*)> request;
    bool asked = false;
    bool userActed = false;
    int givenBack = 0;
};

// The window whose _NET_WM_USER_TIME the window manager reads: the one
// _NET_WM_USER_TIME_WINDOW names (Qt keeps the time on a window of its own), else `window`.
xcb_window_t userTimeWindow(xcb_connection_t* connection, xcb_window_t window)
{
    const QVector<quint32> named = X11Atoms::property32(
        connection, window, X11Atoms::intern(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 1);
    return named.isEmpty() || named.first() == XCB_WINDOW_NONE ? window : xcb_window_t(named.first());
}

} // namespace

UserActivation::UserActivation(quint32 time, Source source)
    : at(time)
    , from(source)
{
}

UserActivation UserActivation::forStart(const QByteArray& token)
{
    const quint32 launched = timeOf(token);
    return launched ? UserActivation(launched, Source::Application) : asPager();
}

UserActivation UserActivation::asPager()
{
    return UserActivation(serverTime(), Source::Pager);
}

quint32 UserActivation::timeOf(const QByteArray& token)
{
    const int at = token.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const quint32 time = token.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

quint32 UserActivation::serverTime()
{
    if (!QX11Info::isPlatformX11())
        return 0;
    // A connection and a window of its own, whose events no one else reads: Qt's own way
    // waits on its event queue without end, also while that queue is being handled.
    static xcb_connection_t* connection = nullptr;
    static xcb_window_t window = XCB_WINDOW_NONE;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (!connection) {
        connection = xcb_connect(nullptr, nullptr);
        const xcb_setup_t* setup = xcb_get_setup(connection);
        if (xcb_connection_has_error(connection) || !setup) {
            xcb_disconnect(connection);
            connection = nullptr;
            return 0;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        window = xcb_generate_id(connection);
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        atom = X11Atoms::intern(connection, "_VORENDA_TIME");
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atom, XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(connection);
    // The server answers at once; a server that does not is given a second.
    const QDeadlineTimer deadline(1000);
    while (!deadline.hasExpired() && !xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool notified = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            const quint32 time = notified ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
            std::free(event);
            if (notified)
                return time;
        }
        pollfd wanted{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&wanted, 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return 0;
}

void UserActivation::begin() const
{
    if (!QX11Info::isPlatformX11() || at == 0)
        return;
    QX11Info::setAppTime(at);
    QX11Info::setAppUserTime(at);
}

void UserActivation::activate(QWindow* window) const
{
    activate(QList<QWindow*>{window});
}

void UserActivation::activate(const QList<QWindow*>& windows) const
{
    QList<QWindow*> wanted;
    for (QWindow* window : windows) {
        if (window)
            wanted.append(window);
    }
    if (wanted.isEmpty() || !QX11Info::isPlatformX11())
        return;
    const UserActivation self = *this;
    new ActivationRun(wanted, [self](QWindow* window) { self.request(window); });
}

void UserActivation::bring(QWindow* window, const std::function<void()>& show) const
{
    begin();
    show();
    activate(window);
}

void UserActivation::request(QWindow* window) const
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = xcb_window_t(window->winId());
    // A pager asks with the time of its request: a window manager takes no focus change
    // older than the last it made (Qt's own activation of a window just mapped, say).
    const quint32 now = from == Source::Pager ? serverTime() : 0;
    const quint32 time = now != 0 ? now : at;
    if (time != 0) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, userTimeWindow(connection, id),
                            X11Atoms::intern(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    }
    WindowManagerMessage::send(connection, xcb_window_t(QX11Info::appRootWindow()), id,
                               X11Atoms::intern(connection, "_NET_ACTIVE_WINDOW"), {quint32(from), time, 0});
    xcb_flush(connection);
}
