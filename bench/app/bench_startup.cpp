// Start-up of vorenda with a kiosk cabinet of 1,000 and 10,000 picture items (cached
// thumbnails, 20 categories): the time from starting the program until the cabinet's
// window is mapped and drawn (the middle of the window no longer shows the empty
// screen behind it). The pictures may arrive later. Needs an X server: run it under
// xvfb-run -a -s "-screen 0 1920x1080x24".
// Target: 10,000 items shown within 0.5 s. Prints the median and the best of 5 starts.
//
// bench_startup [items] [path/to/vorenda]

#include "../support/BenchSupport.h"
#include "../support/X11Screen.h"
#include "StoreListing.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <csignal>

namespace {

const QString cabinetId = QStringLiteral("00112233445566778899aabbccddeeff");

// A home of its own for the program: settings, a store with the main data file and the
// kiosk cabinet, and a private runtime folder for the single-instance lock.
bool prepareHome(const QString& home, int count)
{
    return prepareProgramHome(home) && writeStoreListing(VorendaGlobal::storeFolder, cabinetId)
        && writePictureCabinet(QDir(VorendaGlobal::getDataLocation()).filePath(cabinetId + QStringLiteral(".dat")),
                               count, true);
}

// Milliseconds from starting the program until its cabinet was drawn; -1 when it was
// not within a minute.
double timeOneStart(Display& display, const QString& program, const QString& home)
{
    const ScreenShot emptyScreen(display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess vorenda;
    vorenda.setProcessEnvironment(environment);
    vorenda.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vorenda.setStandardOutputFile(QProcess::nullDevice());

    while (display.next(0)) {
    }
    QElapsedTimer timer;
    timer.start();
    vorenda.start(program, QStringList());
    if (!vorenda.waitForStarted())
        return -1.0;
    // Before it is drawn, the window's middle shows the empty screen behind it; the
    // cabinet shows once it is drawn there.
    xcb_window_t cabinet = 0;
    QRect area;
    QByteArray empty;
    double ms = -1.0;
    while (ms < 0.0 && timer.elapsed() < 60000) {
        const auto event = display.next(cabinet ? 1 : 100);
        if (event && (event->response_type & 0x7F) == XCB_MAP_NOTIFY && !cabinet) {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
            QRect onRoot;
            if (display.windowName(window) == QLatin1String("Vorenda") && display.middle(window, area, onRoot)) {
                cabinet = window;
                empty = emptyScreen.cut(onRoot);
            }
        }
        if (cabinet) {
            const QByteArray now = display.pixels(cabinet, area);
            if (!now.isEmpty() && now != empty)
                ms = timer.nsecsElapsed() / 1e6;
        }
    }
    ::kill(pid_t(vorenda.processId()), SIGTERM);
    if (!vorenda.waitForFinished(60000)) {
        vorenda.kill();
        vorenda.waitForFinished(5000);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Display display;
    if (!display.usable()) {
        out << "bench_startup needs an X server: run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n";
        return 1;
    }
    const QList<int> counts = countsFromArguments(argc, argv, {1000, 10000});
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vorenda");

    out << "Start-up until a kiosk cabinet of picture items is shown; milliseconds over 5 starts\n";
    out << " items | median |   best\n";
    for (int count : counts) {
        QTemporaryDir home;
        if (!prepareHome(home.path(), count)) {
            out << "cannot write the store for " << count << " items\n";
            continue;
        }
        QList<double> times;
        for (int run = 0; run < 5; ++run)
            times << timeOneStart(display, program, home.path());
        std::sort(times.begin(), times.end());
        out << QStringLiteral("%1 | %2 | %3\n").arg(count, 6).arg(times.at(times.size() / 2), 6, 'f', 0).arg(times.first(), 6, 'f', 0);
        out.flush();
    }
    out << "shown = from starting the program until the mapped cabinet window was drawn;\n"
           "-1 = not within a minute.\n";
    return 0;
}
