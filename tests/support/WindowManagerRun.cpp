#include "WindowManagerRun.h"

#include "TestEnvironment.h"
#include "X11Properties.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QX11Info>

WindowManagerRun::WindowManagerRun(Kind kind)
    : kind(kind)
{
}

WindowManagerRun::~WindowManagerRun()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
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
    for (int workspace = 1; workspace <= 12; ++workspace)
        keys += QByteArray("Control F") + QByteArray::number(workspace) + " :Workspace "
            + QByteArray::number(workspace) + '\n';
    keys += "Mod4 d :ShowDesktop\n";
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
    } else {
        process.setProgram(QStringLiteral("openbox"));
        process.setArguments({QStringLiteral("--sm-disable"), QStringLiteral("--replace")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process.start();
    if (!process.waitForStarted(30000)) {
        *error = process.errorString();
        return false;
    }
    // It answers for frames and window states once it has announced itself; fluxbox
    // makes its status area apart from that, and a program started before it is there
    // would take the screen for one without.
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    const auto ready = [&] {
        return !X11Properties::property32(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty()
            && (kind != Kind::Fluxbox || X11Properties::selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_WINDOW_NONE);
    };
    if (!QTest::qWaitFor([&] { return ready() || process.state() == QProcess::NotRunning; }, 60000) || !ready()) {
        *error = QStringLiteral("the window manager did not take the screen");
        if (kind == Kind::Fluxbox)
            *error += QStringLiteral("; it said:\n") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}
