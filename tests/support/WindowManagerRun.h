#pragma once

#include <QProcess>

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
    };

    explicit WindowManagerRun(Kind kind = Kind::Openbox);
    ~WindowManagerRun();
    WindowManagerRun(const WindowManagerRun&) = delete;
    WindowManagerRun& operator=(const WindowManagerRun&) = delete;

    // Whether it runs and has announced itself on the root window (fluxbox: and its
    // status area is there); the reason otherwise.
    bool start(QString* error);

private:
    // Fluxbox's configuration in the test's private home, where it looks first: with every
    // file there, it reads none of the machine's nor copies them in.
    static bool writeFluxboxConfiguration(QString* initFile, QString* error);

    Kind kind;
    QProcess process;
};
