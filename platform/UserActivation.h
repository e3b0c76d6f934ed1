#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

class QWindow;

// A request of the user's that reached the program without an input event of its own (a
// second start, a touch at a covered dock's edge, a click in the status area's menu),
// passed on to the window manager as desktops pass such requests on: with the launcher's
// time where a launcher gave one, otherwise as a pager asks (_NET_ACTIVE_WINDOW from a
// pager, with the server's time now). A window manager that keeps programs from stealing
// the focus compares that time with the user's last use of the window in front; the
// time of the program's last event is older. Nothing happens where the platform is not X11.
class UserActivation
{
public:
    // The source a request to the window manager names (EWMH).
    enum class Source : quint32 { Application = 1, Pager = 2 };

    // For a start with `token`: the launcher's time in it, else a pager's request now.
    static UserActivation forStart(const QByteArray& token);
    // A pager's request, with the server's time now.
    static UserActivation asPager();

    // The launcher's time a start-up token carries ("..._TIME<n>"); 0 for none.
    static quint32 timeOf(const QByteArray& token);
    // The X server's time now, read from the PropertyNotify of a change of no bytes on a
    // window of ours; 0 where there is no X server.
    static quint32 serverTime();

    // Makes the request's time the user's latest, before windows are shown or activated:
    // Qt's own activation requests and the user time of the windows it maps carry it.
    void begin() const;
    // Asks the window manager to activate `window`: now when it is mapped, else once it is;
    // a pager's request carries the server's time when it is made.
    void activate(QWindow* window) const;
    // The same for each of `windows` in turn, once all are mapped, so that the last ends
    // in front with the focus (given back should Qt's own activation of a window it has
    // just mapped take it); a window still not mapped a while later is left out.
    void activate(const QList<QWindow*>& windows) const;
    // begin(), then `show`, which shows `window` (null: none of its own), then activate().
    void bring(QWindow* window, const std::function<void()>& show) const;

private:
    UserActivation(quint32 time, Source source);
    void request(QWindow* window) const;

    quint32 at = 0;
    Source from = Source::Pager;
};
