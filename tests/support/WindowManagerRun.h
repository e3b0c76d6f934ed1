#pragma once

#include <QProcess>

#include <xcb/xcb.h>

// A window manager on the test's X server, for behaviour that only shows where windows
// are framed and stacked by one, or where it holds keys of its own. Started by start(),
// which returns once it has taken the screen; ended with the object.
class WindowManagerRun
{
public:
    enum class Kind {
        Openbox,
        // Fluxbox as a new user has it: a toolbar with a status area, and its stock keys
        // that switch workspaces, Ctrl+F1 to Ctrl+F12, grabbed on the whole screen; and
        // Super+D for its ShowDesktop, which minimizes every window, as users bind it.
        Fluxbox,
        // IceWM without its task bar (the test brings its own status area), four desktops.
        Icewm,
        // Xfwm4 with its settings daemon on a session bus of its own; it keeps a full-screen
        // window in a layer above the others.
        Xfwm4,
        // Metacity and Marco (GNOME's and MATE's), without compositing: they keep programs
        // from stealing the focus by comparing times with the user's last use.
        Metacity,
        Marco,
        // JWM with four desktops and no tray of its own.
        Jwm,
        // The tiling ones. I3 without a bar (its bar would take the status area), its
        // workspaces made as the user goes to them.
        I3,
        // Bspwm with four desktops.
        Bspwm,
        // Herbstluftwm with its stock rules (dialogs and utility windows float, docks are left
        // unmanaged) and nine tags.
        Herbstluftwm,
        // Awesome with its stock rules (title bars on normal windows and dialogs) and its bar,
        // whose status area it has; nine tags.
        Awesome,
        // KDE's, without compositing or a session bus, four desktops; it keeps programs from
        // stealing the focus (its stock level, low).
        Kwin,
    };

    explicit WindowManagerRun(Kind kind = Kind::Openbox);
    ~WindowManagerRun();
    WindowManagerRun(const WindowManagerRun&) = delete;
    WindowManagerRun& operator=(const WindowManagerRun&) = delete;

    // Whether it runs and has announced itself on the root window (fluxbox: and its
    // status area is there); the reason otherwise.
    bool start(QString* error);
    // Whether the window manager's program is installed; the reason to skip otherwise.
    static bool isInstalled(Kind kind, QString* reason);
    static QString name(Kind kind);
    // Whether it brings a status area of its own (fluxbox, awesome), where the test's would
    // find the selection taken.
    static bool hasOwnStatusArea(Kind kind);
    // Takes the user to desktop `index` (0 the first) as its pager or keys would, and waits
    // until the window manager says the user is there.
    bool switchToDesktop(quint32 index);
    // Sends `window` to desktop `index`, as the user does from a pager (i3: by its command).
    bool sendToDesktop(xcb_window_t window, quint32 index);
    // The desktop the user is on, counted as switchToDesktop() counts: i3 numbers only the
    // workspaces there are, which come and go.
    quint32 userDesktop() const;
    // The desktop the user is on, as the window manager says; 0xFFFFFFFE for none.
    static quint32 currentDesktop();

private:
    // Fluxbox's configuration in the test's private home, where it looks first: with every
    // file there, it reads none of the machine's nor copies them in.
    static bool writeFluxboxConfiguration(QString* initFile, QString* error);
    static bool writeIcewmConfiguration(QString* folder, QString* error);
    // A configuration file of the test's own, `contents` written to `name` in the private home.
    static bool writeConfiguration(const QString& name, const QByteArray& contents, QString* path, QString* error);
    // Ends the window manager a session bus was started for (xfwm4), which outlives its bus.
    void endSessionChild();

    Kind kind;
    QProcess process;
    // Xfwm4's process id, as the shell that starts it under its bus tells it.
    qint64 sessionChild = 0;
};
