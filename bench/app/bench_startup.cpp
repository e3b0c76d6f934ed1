// Start-up of vorenda with a kiosk cabinet of 1,000 and 10,000 picture items (cached
// thumbnails, 20 categories): the time from starting the program until the cabinet's
// window is mapped and drawn (the middle of the window no longer shows the empty
// screen behind it). The pictures may arrive later. Needs an X server: run it under
// xvfb-run -a -s "-screen 0 1920x1080x24".
// Target: 10,000 items shown within 0.5 s. Prints the median and the best of 5 starts.
//
// bench_startup [items] [path/to/vorenda]

#include "../support/BenchSupport.h"
#include "../support/StartedProgram.h"
#include "../support/X11Screen.h"
#include "StoreListing.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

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
    CabinetDrawing cabinet(display);
    QProcess vorenda;
    vorenda.setProcessEnvironment(programEnvironment(home));
    vorenda.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vorenda.setStandardOutputFile(QProcess::nullDevice());

    while (display.next(0)) {
    }
    QElapsedTimer timer;
    timer.start();
    vorenda.start(program, QStringList());
    if (!vorenda.waitForStarted())
        return -1.0;
    double ms = -1.0;
    while (ms < 0.0 && timer.elapsed() < 60000) {
        const auto event = display.next(cabinet.isMapped() ? 1 : 100);
        if (cabinet.isDrawn(event.get()))
            ms = timer.nsecsElapsed() / 1e6;
    }
    endProgram(vorenda);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Display display;
    if (!display.usableFor("bench_startup", out))
        return 1;
    const QList<int> counts = countsFromArguments(argc, argv, {1000, 10000});
    const QString program = programToStart(argc, argv);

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
