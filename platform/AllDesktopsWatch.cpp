/*
 * One Watch object, made the first time a window is kept and owned by the application, reads the
 * X11 events Qt receives and notes each kept window whose desktop or state property changed. The
 * first change in an event-loop turn queues a zero-delay timer. When it fires, each noted window
 * that is still alive and visible has both properties read back. If the window is on no "all
 * desktops" value and has no sticky state, it asks once more, up to mostRequests times in a row.
 * The count starts over once the window is found on every desktop.
 */
#include "AllDesktopsWatch.h"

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

// The _NET_WM_DESKTOP value the check below reads as "on every desktop".
constexpr quint32 allDesktops = 0xFFFFFFFF;
// Requests in a row the window manager may answer otherwise before the window gives up.
constexpr int mostRequests = 3;

class Watch : public QObject, public QAbstractNativeEventFilter
{
public:
    // Parented to the application so it is deleted with it; the atoms are interned once here so
    // the event filter only compares numbers.
    Watch()
        : QObject(qApp)
    {
        xcb_connection_t* connection = QX11Info::connection();
        desktopAtom = X11Atoms::intern(connection, "_NET_WM_DESKTOP");
        stateAtom = X11Atoms::intern(connection, "_NET_WM_STATE");
        stickyAtom = X11Atoms::intern(connection, "_NET_WM_STATE_STICKY");
        qApp->installNativeEventFilter(this);
    }
    ~Watch() override
    {
        // Deleted with the application, which forgets its filters itself.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    // Entries are keyed by X window id; a different QWindow under a known id starts its request
    // count over, and turning a window off just drops its entry.
    void keep(QWindow* window, bool on)
    {
        const auto id = xcb_window_t(window->winId());
        if (!on) {
            kept.remove(id);
            return;
        }
        Kept& entry = kept[id];
        if (entry.window != window) {
            entry.window = window;
            entry.requests = 0;
        }
    }

    // Always returns false, so Qt still handles every event it sees here.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit only marks events another client sent, so it is masked off before the type
        // is compared.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((change->atom != desktopAtom && change->atom != stateAtom) || !kept.contains(change->window))
            return false;
        // Looked at once the window manager's changes of this turn are all in.
        if (changed.isEmpty())
            QTimer::singleShot(0, this, &Watch::askAgainWhereLost);
        changed.insert(change->window);
        return false;
    }

private:
    // The QPointer goes null when the window is deleted; askAgainWhereLost then erases the entry.
    struct Kept
    {
        QPointer<QWindow> window;
        int requests = 0;
    };

    // The set is copied and cleared first, so a change that comes in later queues a timer of its
    // own.
    void askAgainWhereLost()
    {
        const QSet<xcb_window_t> windows = changed;
        changed.clear();
        xcb_connection_t* connection = QX11Info::connection();
        for (const xcb_window_t id : windows) {
            const auto entry = kept.find(id);
            if (entry == kept.end())
                continue;
            if (!entry->window) {
                kept.erase(entry);
                continue;
            }
            // Withdrawn, it is asked for again when it is mapped.
            if (!entry->window->isVisible())
                continue;
            // A missing or unreadable desktop property yields an empty list, whose value(0) is 0,
            // so the window counts as not on every desktop; the state is read as up to 64 atoms.
            const auto desktop = xcb_get_property(connection, 0, id, desktopAtom, XCB_ATOM_CARDINAL, 0, 1);
            const auto state = xcb_get_property(connection, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 64);
            const bool onAll = X11Atoms::property32(connection, desktop, XCB_ATOM_CARDINAL).value(0) == allDesktops;
            const bool sticky = X11Atoms::property32(connection, state, XCB_ATOM_ATOM).contains(stickyAtom);
            if (onAll || sticky) {
                entry->requests = 0;
                continue;
            }
            // With mostRequests at 3, a manager that answers each request with a desktop of its
            // own gets three requests and then none, until a check finds the window on every
            // desktop.
            if (entry->requests >= mostRequests)
                continue;
            ++entry->requests;
            VirtualDesktop::setOnAll(entry->window, true);
        }
    }

    xcb_atom_t desktopAtom = XCB_ATOM_NONE;
    xcb_atom_t stateAtom = XCB_ATOM_NONE;
    xcb_atom_t stickyAtom = XCB_ATOM_NONE;
    QHash<xcb_window_t, Kept> kept;
    QSet<xcb_window_t> changed;
};

} // namespace

// The watch is only made when a window is turned on; turning one off before then does nothing. The
// static QPointer clears itself when the application deletes the watch.
void AllDesktopsWatch::keep(QWindow* window, bool on)
{
    if (!window || !QX11Info::isPlatformX11() || !qApp)
        return;
    static QPointer<Watch> watch;
    if (!watch) {
        if (!on)
            return;
        watch = new Watch;
    }
    watch->keep(window, on);
}
