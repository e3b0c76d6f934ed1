#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>

#include <xcb/xcb.h>

// Pings windows as a window manager does to tell whether their program still answers
// (_NET_WM_PING, sent to the window; the answer comes back on the root window), on an X
// connection of its own, and times each round trip: how long the program's GUI thread
// kept the window manager waiting.
class WindowManagerPing
{
public:
    // A ping and, once answered, its round trip.
    struct Answer
    {
        quint32 serial = 0;
        qint64 sentMs = 0;     // since the ping object was made
        qint64 answeredMs = -1; // likewise; -1 while unanswered
        qint64 roundTripMs() const { return answeredMs - sentMs; }
    };

    WindowManagerPing();
    ~WindowManagerPing();
    WindowManagerPing(const WindowManagerPing&) = delete;
    WindowManagerPing& operator=(const WindowManagerPing&) = delete;

    bool usable() const;
    // The mapped top-level windows of the process `pid` (as _NET_WM_PID tells) that
    // take pings.
    QList<xcb_window_t> pingableWindows(qint64 pid);
    // Sends a ping to `window`; its serial.
    quint32 send(xcb_window_t window);
    // Reads the answers that came, waiting up to `timeoutMs` for the first; the pings
    // answered by it.
    QList<Answer> receive(int timeoutMs);
    // Sends a ping to `window` and waits up to `timeoutMs` for its answer; whether it came.
    bool roundTrip(xcb_window_t window, int timeoutMs);
    // Every ping sent so far, answered or not, in the order sent.
    QList<Answer> pings() const;
    // The time since the oldest ping still unanswered was sent; 0 when all are answered.
    qint64 longestWaitingMs() const;
    qint64 elapsedMs() const { return clock.elapsed(); }

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection;
    xcb_window_t root = 0;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t ping = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
    QElapsedTimer clock;
    quint32 nextSerial = 1;
    QList<Answer> sent;
    QHash<quint32, int> bySerial;
};
