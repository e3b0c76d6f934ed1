/*
 * Starts one of several X window managers for the tests, waits until it has taken the screen, and
 * switches desktops or sends windows to them through it. start writes whatever configuration the
 * chosen kind needs under the test home, sets the process's program, arguments, environment and
 * output handling, then waits for the _NET_SUPPORTING_WM_CHECK handshake plus any system tray or
 * desktop count that kind needs. xfwm4 runs under a private session bus through a shell whose pid
 * is read, so endSessionChild can end xfwm4 itself before the outer process. Desktop requests go
 * through i3-msg for i3 and through root-window client messages for the others.
 */
#include "WindowManagerRun.h"

#include "TestEnvironment.h"
#include "X11Properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QX11Info>

#include <csignal>

WindowManagerRun::WindowManagerRun(Kind kind)
    : kind(kind)
{
}

WindowManagerRun::~WindowManagerRun()
{
    // The xfwm4 shell's pid is ended first, on its own, since the process object holds
    // dbus-run-session around it.
    endSessionChild();
    if (process.state() == QProcess::NotRunning)
        return;
    // A terminate gets 10 seconds; only then is the process killed, with 5 more seconds to finish.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QString WindowManagerRun::name(Kind kind)
{
    // Gives the executable name; any kind not listed falls to openbox.
    switch (kind) {
    case Kind::Fluxbox:
        return QStringLiteral("fluxbox");
    case Kind::Icewm:
        return QStringLiteral("icewm");
    case Kind::Xfwm4:
        return QStringLiteral("xfwm4");
    case Kind::Metacity:
        return QStringLiteral("metacity");
    case Kind::Marco:
        return QStringLiteral("marco");
    case Kind::Jwm:
        return QStringLiteral("jwm");
    case Kind::I3:
        return QStringLiteral("i3");
    case Kind::Bspwm:
        return QStringLiteral("bspwm");
    case Kind::Herbstluftwm:
        return QStringLiteral("herbstluftwm");
    case Kind::Awesome:
        return QStringLiteral("awesome");
    case Kind::Kwin:
        return QStringLiteral("kwin_x11");
    default:
        return QStringLiteral("openbox");
    }
}

bool WindowManagerRun::isInstalled(Kind kind, QString* reason)
{
    // reason is written only on failure. Kinds driven through a helper need it too: xfwm4 runs
    // under dbus-run-session, i3 is switched with i3-msg, and the bspwmrc written by start calls
    // bspc.
    QStringList programs{name(kind)};
    if (kind == Kind::Xfwm4)
        programs << QStringLiteral("dbus-run-session");
    if (kind == Kind::I3)
        programs << QStringLiteral("i3-msg");
    if (kind == Kind::Bspwm)
        programs << QStringLiteral("bspc");
    // Herbstluftwm and awesome are started with the system's stock configuration files, so those
    // files must exist.
    const QString stock = kind == Kind::Herbstluftwm ? QStringLiteral("/etc/xdg/herbstluftwm/autostart")
        : kind == Kind::Awesome                      ? QStringLiteral("/etc/xdg/awesome/rc.lua")
                                                     : QString();
    if (!stock.isEmpty() && !QFile::exists(stock)) {
        *reason = QStringLiteral("%1 is not installed").arg(stock);
        return false;
    }
    for (const QString& program : qAsConst(programs)) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            *reason = QStringLiteral("%1 is not installed").arg(program);
            return false;
        }
    }
    return true;
}

void WindowManagerRun::endSessionChild()
{
    // Signal 0 only probes whether the pid still exists, so the wait, up to 10 seconds, ends once
    // that probe fails; when SIGTERM itself fails, nothing is awaited. sessionChild is cleared
    // either way, so a second call does nothing.
    if (sessionChild > 0 && ::kill(pid_t(sessionChild), SIGTERM) == 0
        && !QTest::qWaitFor([this] { return ::kill(pid_t(sessionChild), 0) != 0; }, 10000))
        qWarning("xfwm4 did not end");
    sessionChild = 0;
}

bool WindowManagerRun::writeIcewmConfiguration(QString* folder, QString* error)
{
    *folder = TestEnvironment::instance()->home() + QStringLiteral("/.icewm");
    if (!QDir().mkpath(*folder)) {
        *error = QStringLiteral("cannot make %1").arg(*folder);
        return false;
    }
    QFile file(*folder + QStringLiteral("/preferences"));
    // Shift+Esc, its window menu's key, is left to the program, whose menus name it: a
    // notice that it does not reach the program would take the focus from the cabinets.
    const QByteArray preferences
        = "ShowTaskBar=0\nWorkspaceNames=\" 1 \", \" 2 \", \" 3 \", \" 4 \"\nKeySysWinMenu=\"\"\n";
    // Truncate drops a longer file left by an earlier run; a failed open or a short write counts
    // as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(preferences) != preferences.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool WindowManagerRun::hasOwnStatusArea(Kind kind)
{
    // These two kinds run a system tray of their own, so start also waits until the tray selection
    // has an owner.
    return kind == Kind::Fluxbox || kind == Kind::Awesome;
}

bool WindowManagerRun::writeConfiguration(const QString& name, const QByteArray& contents, QString* path,
                                          QString* error)
{
    *path = TestEnvironment::instance()->home() + QLatin1Char('/') + name;
    QFile file(*path);
    // The parent folders are made first, .config/i3 for .config/i3/config.
    if (!QDir().mkpath(QFileInfo(*path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(contents) != contents.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(*path, file.errorString());
        return false;
    }
    return true;
}

quint32 WindowManagerRun::currentDesktop()
{
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    // With no value on the root, 0xFFFFFFFE is returned, the same value userDesktop gives when it
    // cannot tell.
    return X11Properties::property32(root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL).value(0, 0xFFFFFFFE);
}

namespace {

// Sends the root window a window manager's client message about `window`, as pagers do.
void askWindowManager(xcb_window_t window, const char* type, quint32 first, quint32 second)
{
    // Value-initialised, so every data word not set below is 0.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = X11Properties::atom(type);
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    xcb_connection_t* connection = QX11Info::connection();
    // Sent to the root with the substructure masks, it reaches the client that holds substructure
    // redirect there, the window manager.
    xcb_send_event(connection, 0, xcb_window_t(QX11Info::appRootWindow()),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

bool askI3(const QString& command)
{
    QProcess message;
    message.start(QStringLiteral("i3-msg"), {command});
    // True only when i3-msg ends normally with code 0 within 10 seconds.
    return message.waitForFinished(10000) && message.exitStatus() == QProcess::NormalExit && message.exitCode() == 0;
}

} // namespace

quint32 WindowManagerRun::userDesktop() const
{
    if (kind != Kind::I3)
        return currentDesktop();
    // I3's desktops are the workspaces there are, in order, named by their number here.
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    // _NET_DESKTOP_NAMES holds names separated by NUL bytes and the current index picks one: names
    // "1" and "3" with desktop 1 current give workspace 3, so index 2.
    const QList<QByteArray> names = X11Properties::property8(root, "_NET_DESKTOP_NAMES").split('\0');
    bool number = false;
    const quint32 named = names.value(int(currentDesktop())).toUInt(&number);
    // A missing name, or one that is not a positive number, gives 0xFFFFFFFE.
    return number && named > 0 ? named - 1 : 0xFFFFFFFE;
}

bool WindowManagerRun::switchToDesktop(quint32 index)
{
    if (kind == Kind::I3) {
        // i3 numbers workspaces from 1, so index 2 asks for workspace number 3.
        if (!askI3(QStringLiteral("workspace number %1").arg(index + 1)))
            return false;
    } else {
        // The second data word carries the X server's current time stamp with the request.
        askWindowManager(xcb_window_t(QX11Info::appRootWindow()), "_NET_CURRENT_DESKTOP", index,
                         quint32(QX11Info::getTimestamp()));
    }
    // Success means the change was seen within 10 seconds, read back through userDesktop, so i3 is
    // judged by its workspace numbers.
    return QTest::qWaitFor([&] { return userDesktop() == index; }, 10000);
}

bool WindowManagerRun::sendToDesktop(xcb_window_t window, quint32 index)
{
    if (kind == Kind::I3)
        return askI3(QStringLiteral("[id=%1] move container to workspace number %2").arg(window).arg(index + 1));
    // From a pager, as the user sends it.
    askWindowManager(window, "_NET_WM_DESKTOP", index, 2);
    // Unlike switchToDesktop, this does not wait to see the window arrive on that desktop.
    return true;
}

bool WindowManagerRun::writeFluxboxConfiguration(QString* initFile, QString* error)
{
    const QString folder = TestEnvironment::instance()->home() + QStringLiteral("/.fluxbox/");
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // The stock keys file's workspace keys, the ones programs find taken.
    QByteArray keys;
    // Binds Control F1 to Control F12, each to the workspace of that number, as in "Control F3
    // :Workspace 3".
    for (int workspace = 1; workspace <= 12; ++workspace)
        keys += QByteArray("Control F") + QByteArray::number(workspace) + " :Workspace "
            + QByteArray::number(workspace) + '\n';
    keys += "Mod4 d :ShowDesktop\n";
    // The folder ends with a slash, so file names are appended straight to it; encodeName gives it
    // as the file system's bytes.
    const QByteArray path = QFile::encodeName(folder);
    // The stock toolbar, status area included; every other file named is one of ours.
    const QByteArray init = "session.configVersion: 13\n"
                            "session.keyFile: " + path + "keys\n"
                            "session.menuFile: " + path + "menu\n"
                            "session.appsFile: " + path + "apps\n"
                            "session.styleFile: " + path + "style\n"
                            "session.styleOverlay: " + path + "overlay\n"
                            "session.slitlistFile: " + path + "slitlist\n"
                            "session.screen0.windowMenu: " + path + "windowmenu\n"
                            "session.screen0.toolbar.tools: prevworkspace, workspacename, nextworkspace, clock, "
                            "prevwindow, nextwindow, iconbar, systemtray\n";
    // Each file the init names is written here, empty where no content is needed, so none of the
    // files the init names is left from elsewhere.
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("init"), init},
        {QStringLiteral("keys"), keys},
        {QStringLiteral("menu"), "[begin] (fluxbox)\n[end]\n"},
        {QStringLiteral("apps"), {}},
        {QStringLiteral("style"), {}},
        {QStringLiteral("overlay"), {}},
        {QStringLiteral("slitlist"), {}},
        {QStringLiteral("windowmenu"), {}},
    };
    for (const auto& [name, contents] : files) {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
    }
    *initFile = folder + QStringLiteral("init");
    return true;
}

bool WindowManagerRun::start(QString* error)
{
    // Every step below goes through QX11Info, so any other platform fails at once.
    if (!QX11Info::isPlatformX11()) {
        *error = QStringLiteral("needs an X server");
        return false;
    }
    if (kind == Kind::Fluxbox) {
        QString init;
        if (!writeFluxboxConfiguration(&init, error))
            return false;
        process.setProgram(QStringLiteral("fluxbox"));
        process.setArguments({QStringLiteral("-rc"), init});
        // It tells every setting it took the default for: kept for a failed start only.
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else if (kind == Kind::Icewm) {
        QString folder;
        if (!writeIcewmConfiguration(&folder, error))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // icewm takes its private configuration folder from ICEWM_PRIVCFG, here the one just
        // written.
        environment.insert(QStringLiteral("ICEWM_PRIVCFG"), folder);
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral("icewm"));
        process.setArguments({QStringLiteral("--replace")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else if (kind == Kind::Xfwm4) {
        // Its settings come from xfconfd over the session bus, which the tests leave unset;
        // the shell says which process is xfwm4. No accessibility bus: it would announce
        // itself on the root window, where the program under test would find it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral("dbus-run-session"));
        process.setArguments({QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("echo $$; exec xfwm4 --replace --compositor=off")});
        // Separate channels keep stdout, where the pid line arrives, free of xfwm4's error output.
        process.setProcessChannelMode(QProcess::SeparateChannels);
    } else if (kind == Kind::Metacity || kind == Kind::Marco) {
        process.setProgram(name(kind));
        process.setArguments({QStringLiteral("--replace"), QStringLiteral("--sm-disable"),
                              kind == Kind::Metacity ? QStringLiteral("--compositor=none")
                                                     : QStringLiteral("--no-composite")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else if (kind == Kind::Jwm) {
        QString path;
        if (!writeConfiguration(QStringLiteral(".jwmrc"),
                                "<?xml version=\"1.0\"?>\n<JWM>\n<Desktops width=\"4\" height=\"1\"/>\n</JWM>\n", &path,
                                error))
            return false;
        process.setProgram(QStringLiteral("jwm"));
        process.setArguments({QStringLiteral("-f"), path});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else if (kind == Kind::I3) {
        QString path;
        if (!writeConfiguration(QStringLiteral(".config/i3/config"), "# i3 config file (v4)\nfont pango:monospace 8\n", &path, error))
            return false;
        process.setProgram(QStringLiteral("i3"));
        process.setArguments({QStringLiteral("-c"), path});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else if (kind == Kind::Bspwm) {
        QString path;
        // bspwm runs bspwmrc as a program, so the file is made executable by its owner; the script
        // makes the four desktops.
        if (!writeConfiguration(QStringLiteral(".config/bspwm/bspwmrc"), "#!/bin/sh\nbspc monitor -d I II III IV\n",
                                &path, error)
            || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        process.setProgram(QStringLiteral("bspwm"));
        process.setArguments({QStringLiteral("-c"), path});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else if (kind == Kind::Herbstluftwm) {
        process.setProgram(QStringLiteral("herbstluftwm"));
        process.setArguments({QStringLiteral("--autostart"), QStringLiteral("/etc/xdg/herbstluftwm/autostart")});
        // Its stock panel wants programs the tests have no need of, and says so.
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else if (kind == Kind::Kwin) {
        QString path;
        if (!writeConfiguration(QStringLiteral(".config/kwinrc"),
                                "[Desktops]\nNumber=4\nRows=1\n\n[Compositing]\nEnabled=false\n", &path, error))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // XDG_CONFIG_HOME points at the folder holding the written kwinrc, so kwin reads that
        // file; compositing is off both there and through KWIN_COMPOSE.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QFileInfo(path).path());
        environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        process.setProcessEnvironment(environment);
        process.setProgram(name(kind));
        process.setArguments({QStringLiteral("--replace")});
        // It tells of every plugin it misses: kept for a failed start only.
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else if (kind == Kind::Awesome) {
        process.setProgram(QStringLiteral("awesome"));
        process.setArguments({QStringLiteral("-c"), QStringLiteral("/etc/xdg/awesome/rc.lua")});
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setProgram(QStringLiteral("openbox"));
        process.setArguments({QStringLiteral("--sm-disable"), QStringLiteral("--replace")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process.start();
    // Up to 30 seconds to launch; on failure the error is QProcess's own text.
    if (!process.waitForStarted(30000)) {
        *error = process.errorString();
        return false;
    }
    if (kind == Kind::Xfwm4) {
        // Waits for the shell's pid line or for the session to end; if it ended without one, the
        // empty line gives sessionChild 0 and the wait for the screen below fails.
        if (!QTest::qWaitFor([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
                             30000)) {
            *error = QStringLiteral("xfwm4 did not start");
            return false;
        }
        sessionChild = process.readLine().trimmed().toLongLong();
    }
    // It answers for frames and window states once it has announced itself; fluxbox
    // makes its status area apart from that, and a program started before it is there
    // would take the screen for one without.
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    // The window it names names itself too: one a window manager run before left on the
    // root window is gone with it.
    const auto ready = [&] {
        const QVector<quint32> check = X11Properties::property32(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        // The check window must name itself: the root naming window 0x400001 and that window's own
        // property naming 0x400001 pass, while a value left by an earlier manager points at a
        // window that is gone and reads differently.
        return !check.isEmpty()
            && X11Properties::property32(check.first(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check
            && (!hasOwnStatusArea(kind) || X11Properties::selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_WINDOW_NONE)
            // Bspwm, herbstluftwm and kwin make their desktops by their configuration, read once they
            // have announced themselves.
            && ((kind != Kind::Bspwm && kind != Kind::Herbstluftwm && kind != Kind::Kwin)
                || X11Properties::property32(root, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL).value(0) >= 4);
    };
    // An exit of the process ends the wait early; ready() is then asked once more, so an exit
    // counts as failure unless the screen was already taken, and otherwise the wait lasts up to 60
    // seconds.
    if (!QTest::qWaitFor([&] { return ready() || process.state() == QProcess::NotRunning; }, 60000) || !ready()) {
        *error = QStringLiteral("the window manager did not take the screen");
        // Only merged output is kept to be read here; forwarded output already went to the test's
        // own error stream.
        if (process.processChannelMode() == QProcess::MergedChannels)
            *error += QStringLiteral("; it said:\n") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}
