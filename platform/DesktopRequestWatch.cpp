/*
 * Asks the window manager again, for a window, to be on every desktop or on the user's desktop
 * when it has placed the window otherwise. One Watch, made on first need and owned by the
 * application, filters X11 property changes. A change to a watched window's desktop or state, or
 * to the root's current desktop or desktop count while a move is followed, schedules one check for
 * the end of the event turn. The check reads each watched window's place and asks again through
 * VirtualDesktop, counting requests per window so that a window manager that keeps answering
 * otherwise is asked mostRequests times at most.
 */
#include "DesktopRequestWatch.h"

#include "VirtualDesktop.h"
#include "X11Atoms.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

// The EWMH _NET_WM_DESKTOP value for a window shown on every desktop.
constexpr quint32 allDesktops = 0xFFFFFFFF;
// Requests in a row the window manager may answer otherwise before the window gives up.
constexpr int mostRequests = 3;
// How long a request to come to the user's desktop is followed, in milliseconds: the window
// manager answers at once; a user who goes to another desktop later is not followed.
constexpr int moveFollowedFor = 2000;

class Watch : public QObject, public QAbstractNativeEventFilter
{
public:
    // The filter is installed last, so every atom and the root are known before the first event
    // arrives.
    Watch()
        : QObject(qApp)
    {
        xcb_connection_t* connection = QX11Info::connection();
        desktopAtom = X11Atoms::intern(connection, "_NET_WM_DESKTOP");
        stateAtom = X11Atoms::intern(connection, "_NET_WM_STATE");
        stickyAtom = X11Atoms::intern(connection, "_NET_WM_STATE_STICKY");
        currentAtom = X11Atoms::intern(connection, "_NET_CURRENT_DESKTOP");
        countAtom = X11Atoms::intern(connection, "_NET_NUMBER_OF_DESKTOPS");
        root = xcb_window_t(QX11Info::appRootWindow());
        moveFollowing.setSingleShot(true);
        moveFollowing.setInterval(moveFollowedFor);
        // start() restarts the timer, so every followed move is dropped 2000 ms after the latest
        // followMoveToCurrent.
        connect(&moveFollowing, &QTimer::timeout, this, [this] { moving.clear(); });
        qApp->installNativeEventFilter(this);
    }
    ~Watch() override
    {
        // Deleted with the application, which forgets its filters itself.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    void keepOnAll(QWindow* window, bool on)
    {
        const auto id = xcb_window_t(window->winId());
        if (!on) {
            kept.remove(id);
            return;
        }
        // A new entry, or another QWindow under a reused id, starts with no requests counted;
        // calling again for the same window keeps its count.
        Request& entry = kept[id];
        if (entry.window != window)
            entry = Request{window, 0};
    }

    void followMoveToCurrent(QWindow* window)
    {
        // Replaces an earlier follow of the same window, so its count starts over.
        moving.insert(xcb_window_t(window->winId()), Request{window, 0});
        moveFollowing.start();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent by another client; masking it lets such a
        // PropertyNotify count too.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        bool wanted = false;
        // Root changes matter only while a move is followed: a new current desktop or desktop
        // count changes the number the window must ask for.
        if (change->window == root)
            wanted = !moving.isEmpty() && (change->atom == currentAtom || change->atom == countAtom);
        else
            wanted = (change->atom == desktopAtom || change->atom == stateAtom)
                     && (kept.contains(change->window) || moving.contains(change->window));
        // Looked at once the window manager's changes of this turn are all in.
        if (wanted && !checkScheduled) {
            // Many changes in one turn lead to a single check.
            checkScheduled = true;
            QTimer::singleShot(0, this, &Watch::askAgainWhereLost);
        }
        return false;
    }

private:
    // `requests` counts the requests made since the window was last found in place; `window` turns
    // null once the QWindow is destroyed.
    struct Request
    {
        QPointer<QWindow> window;
        int requests = 0;
    };

    struct Place
    {
        bool onAll = false;
        bool onCurrent = false;
    };

    // All three property requests go out before any reply is read. A window without a desktop, or
    // a root without a current desktop, counts as on the current one, which ends a followed move.
    // Example: desktop 2 and current 2 give onCurrent; 0xFFFFFFFF or the sticky state give onAll
    // and onCurrent.
    Place placeOf(xcb_window_t id) const
    {
        xcb_connection_t* connection = QX11Info::connection();
        const auto desktop = xcb_get_property(connection, 0, id, desktopAtom, XCB_ATOM_CARDINAL, 0, 1);
        const auto state = xcb_get_property(connection, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 64);
        const auto current = xcb_get_property(connection, 0, root, currentAtom, XCB_ATOM_CARDINAL, 0, 1);
        const QVector<quint32> itsDesktop = X11Atoms::property32(connection, desktop, XCB_ATOM_CARDINAL);
        const bool sticky = X11Atoms::property32(connection, state, XCB_ATOM_ATOM).contains(stickyAtom);
        const QVector<quint32> users = X11Atoms::property32(connection, current, XCB_ATOM_CARDINAL);
        Place place;
        place.onAll = itsDesktop.value(0) == allDesktops || sticky;
        place.onCurrent = place.onAll || itsDesktop.isEmpty() || users.isEmpty() || itsDesktop.first() == users.first();
        return place;
    }

    // A kept window found on every desktop has its count reset, so a later loss gets mostRequests
    // fresh tries; one that has used them stays kept but is not asked again until it is seen on
    // every desktop.
    void askAgainWhereLost()
    {
        checkScheduled = false;
        for (auto entry = kept.begin(); entry != kept.end();) {
            // Entries of destroyed windows are dropped here, at the next check.
            if (!entry->window) {
                entry = kept.erase(entry);
                continue;
            }
            // Withdrawn, it is asked for again when it is mapped.
            if (entry->window->isVisible()) {
                if (placeOf(entry.key()).onAll) {
                    entry->requests = 0;
                } else if (entry->requests < mostRequests) {
                    ++entry->requests;
                    VirtualDesktop::setOnAll(entry->window, true);
                }
            }
            ++entry;
        }
        for (auto entry = moving.begin(); entry != moving.end();) {
            // A followed move ends when the window is gone or hidden, is on the user's desktop, or
            // has been asked for mostRequests times: with 3, the fourth check removes it.
            if (!entry->window || !entry->window->isVisible() || placeOf(entry.key()).onCurrent
                || entry->requests >= mostRequests) {
                entry = moving.erase(entry);
                continue;
            }
            ++entry->requests;
            VirtualDesktop::moveToCurrent(entry->window);
            ++entry;
        }
    }

    xcb_atom_t desktopAtom = XCB_ATOM_NONE;
    xcb_atom_t stateAtom = XCB_ATOM_NONE;
    xcb_atom_t stickyAtom = XCB_ATOM_NONE;
    xcb_atom_t currentAtom = XCB_ATOM_NONE;
    xcb_atom_t countAtom = XCB_ATOM_NONE;
    xcb_window_t root = XCB_WINDOW_NONE;
    // Windows kept on every desktop, and below, windows followed to the user's desktop, both by
    // X11 id; moveFollowing empties the second.
    QHash<xcb_window_t, Request> kept;
    QHash<xcb_window_t, Request> moving;
    QTimer moveFollowing;
    bool checkScheduled = false;
};

// The single Watch, made only when `make` asks for it and an application runs on X11; null
// otherwise. The QPointer forgets it once the application deletes it.
Watch* watch(bool make)
{
    static QPointer<Watch> made;
    if (!made && make && qApp && QX11Info::isPlatformX11())
        made = new Watch;
    return made;
}

} // namespace

void DesktopRequestWatch::keepOnAll(QWindow* window, bool on)
{
    if (!window)
        return;
    // Turning keeping off never makes a watch just to remove an entry.
    if (Watch* watching = watch(on))
        watching->keepOnAll(window, on);
}

void DesktopRequestWatch::followMoveToCurrent(QWindow* window)
{
    if (!window)
        return;
    if (Watch* watching = watch(true))
        watching->followMoveToCurrent(window);
}
