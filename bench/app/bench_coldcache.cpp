// vorenda with five kiosk cabinets sharing a store of `items` (5,000 by default; the
// owner's probes used 20,000) of many kinds: pictures its image helper makes thumbnails
// of, folders, launchers, web links and files of 300 kinds, each kind with an icon of its
// own (256 pixels, in a hicolor theme written beside the benchmark, which the program
// reads itself where it is root's and closed to others, as it reads the system's themes),
// started with the store's picture cache empty (cold: a new machine, a cleaned cache, a
// theme change) and full (warm), in turns. Measured for each start: the time until the
// cabinet's window is mapped and drawn; whether a second start made 3 s after the first
// is answered (it exits at once when the running program takes its request) and when;
// each pause as the window manager sees it: a _NET_WM_PING sent from outside to the
// cabinet's window every 20 ms, and its round trip (the answer comes on the root window);
// beside it the start-up (until the event loop first ran) and the stalls of the GUI
// thread that a timer in the program sees (a plug-in loaded into it,
// bench/support/stallprobe), both until the cache stood still; the peak resident memory;
// and, for a cold start, how long a SIGTERM 6 s into another cold start takes to end it.
// Needs an X server: run it under xvfb-run -a -s "-screen 0 1920x1080x24".
// Target: the cold start shows its window about as fast as the warm one, answers the
// second start, pauses no longer than three times the warm one (and never 1 s), ends
// within 2 s of a SIGTERM and stays within 300 MB.
//
// bench_coldcache [items] [runs] [path/to/vorenda]

#include "../support/BenchSupport.h"
#include "../support/StartedProgram.h"
#include "../support/X11Screen.h"
#include "StoreListing.h"
#include "WindowManagerPing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <unistd.h>
#include <vector>

namespace {

constexpr int cabinetCount = 5;
constexpr int kindCount = 300;
// When the second start is made, from the first one's start.
constexpr qint64 secondStartAt = 3000;
// When a cold start is ended by SIGTERM, in the run that measures the end.
constexpr qint64 terminateAt = 6000;
// How often the window manager's ping goes.
constexpr int pingEveryMs = 20;
// How long a start is pinged at least.
constexpr qint64 minimumWatchMs = 8000;

QString cabinetId(int cabinet)
{
    return QStringLiteral("00112233445566778899aabbccddee%1").arg(cabinet, 2, 10, QLatin1Char('0'));
}

// A hicolor theme below `share` with a 256-pixel icon of its own colour for each type.
bool writeTheme(const QString& share, const QList<QPair<QString, QString>>& types)
{
    const QString theme = share + QStringLiteral("/icons/hicolor/");
    QDir().mkpath(theme + QStringLiteral("256x256/mimetypes"));
    QFile index(theme + QStringLiteral("index.theme"));
    if (!index.open(QIODevice::WriteOnly)
        || index.write("[Icon Theme]\nName=Hicolor\nDirectories=256x256/mimetypes\n\n"
                       "[256x256/mimetypes]\nSize=256\nContext=MimeTypes\nType=Threshold\n")
            < 0)
        return false;
    for (int i = 0; i < types.size(); ++i) {
        QImage icon(256, 256, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160 + i % 90, 120 + (i * 7) % 130));
        painter.drawRoundedRect(QRect(24, 8, 208, 240), 24, 24);
        painter.setBrush(QColor::fromHsv((i * 91) % 360, 200, 240));
        painter.drawEllipse(QPoint(128, 128), 20 + i % 80, 20 + (i * 3) % 80);
        painter.end();
        if (!icon.save(theme + QStringLiteral("256x256/mimetypes/%1.png").arg(types.at(i).second), "PNG"))
            return false;
    }
    return true;
}

// One item of the store: its target and the type the cabinet file gives it.
struct StoreItem
{
    QString target;
    int type = 0;
};

// A picture the image helper makes a thumbnail of, each of its own colours.
bool writePicture(const QString& path, int i)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((i * 53) % 360, 120 + i % 120, 90 + (i * 11) % 160));
    QPainter painter(&picture);
    painter.setBrush(QColor::fromHsv((i * 29) % 360, 220, 230));
    painter.drawEllipse(QPoint(40 + i % 240, 30 + (i * 7) % 180), 30 + i % 50, 20 + (i * 3) % 40);
    painter.end();
    return picture.save(path, "PNG");
}

// The targets of every store's items, below `folder`: of each 40, 8 pictures, 2 folders,
// 2 launchers, 1 web link and files of the kinds for the rest.
QList<StoreItem> writeFiles(const QString& folder, const QList<QPair<QString, QString>>& types, int count)
{
    QList<StoreItem> items;
    QDir().mkpath(folder);
    for (int i = 0; i < count && !types.isEmpty(); ++i) {
        const int slot = i % 40;
        StoreItem item;
        if (slot < 8) {
            item.target = folder + QStringLiteral("/picture-%1.png").arg(i);
            item.type = 1;
            if (!writePicture(item.target, i))
                return {};
        } else if (slot < 10) {
            item.target = folder + QStringLiteral("/folder-%1").arg(i);
            if (!QDir().mkpath(item.target))
                return {};
        } else if (slot < 12) {
            item.target = folder + QStringLiteral("/launcher-%1.desktop").arg(i);
            QFile entry(item.target);
            const QByteArray text = "[Desktop Entry]\nType=Application\nName=Launcher " + QByteArray::number(i)
                + "\nExec=true\nIcon=" + types.at(i % types.size()).second.toUtf8() + "\n";
            if (!entry.open(QIODevice::WriteOnly) || entry.write(text) != text.size())
                return {};
        } else if (slot == 12) {
            // A closed local port: the page helper fails at once, as offline.
            item.target = QStringLiteral("http://127.0.0.1:9/page-%1.html").arg(i);
            item.type = 4;
        } else {
            item.target = folder + QStringLiteral("/file-%1.%2").arg(i).arg(types.at(i % types.size()).first);
            QFile file(item.target);
            if (!file.open(QIODevice::WriteOnly) || file.write("x\n") != 2)
                return {};
        }
        items << item;
    }
    return items;
}

// A home whose store holds the kiosk cabinets of `items`, a share each, their picture cache empty.
bool prepareHome(const QString& home, const QList<StoreItem>& items)
{
    if (!prepareProgramHome(home) || !writeStoreListing(VorendaGlobal::storeFolder, cabinetId(0)))
        return false;
    // Every cabinet listed, not only the first.
    QFile listing(VorendaGlobal::storeFolder + QStringLiteral("Vorenda.dat"));
    if (!listing.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = listing.readAll();
    listing.close();
    QByteArray cabinets;
    for (int c = 0; c < cabinetCount; ++c)
        cabinets += "<Cabinet id=\"" + cabinetId(c).toLatin1() + "\"/>";
    text.replace("<Cabinet id=\"" + cabinetId(0).toLatin1() + "\"/>", cabinets);
    if (!listing.open(QIODevice::WriteOnly | QIODevice::Truncate) || listing.write(text) != text.size())
        return false;
    listing.close();
    QDir().mkpath(VorendaGlobal::getDataLocation());
    for (int c = 0; c < cabinetCount; ++c) {
        QFile data(QDir(VorendaGlobal::getDataLocation()).filePath(cabinetId(c) + QStringLiteral(".dat")));
        if (!data.open(QIODevice::WriteOnly))
            return false;
        QXmlStreamWriter xml(&data);
        startCabinetFile(xml, true);
        xml.writeStartElement(QStringLiteral("Category"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Files"));
        xml.writeAttribute(QStringLiteral("key"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("expand"), QStringLiteral("1"));
        for (int i = c; i < items.size(); i += cabinetCount) {
            const StoreItem& item = items.at(i);
            xml.writeStartElement(QStringLiteral("Item"));
            xml.writeAttribute(QStringLiteral("name"), item.target.section(QLatin1Char('/'), -1));
            xml.writeAttribute(QStringLiteral("type"), QString::number(item.type));
            xml.writeTextElement(QStringLiteral("target"), item.target);
            xml.writeEndElement();
        }
        xml.writeEndDocument();
        if (xml.hasError())
            return false;
    }
    return true;
}

int cacheFiles(const QString& home)
{
    return QDir(home + QStringLiteral("/store/Cache")).entryList(QDir::Files | QDir::Hidden).size();
}

// The peak resident memory of process `pid` so far, in MB; -1 when unknown.
double peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QStringLiteral("unknown");
}

QString load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().trimmed()) : QString();
}

struct Run
{
    double window = -1;       // ms until the window was drawn
    double mapped = -1;       // ms until a window of the program was there to be pinged
    double answered = -1;     // ms from the first start until the second start was answered
    bool secondTold = false;  // the second start gave up and told the user
    double startUp = -1;      // ms, until the event loop first ran
    double longestStall = -1; // ms, after the start-up, as the timer in the program saw it
    double stallP99 = -1;     // ms; the 99th percentile of the timer's 10 ms ticks
    double longestPing = -1;  // ms, the longest round trip of a ping from outside
    double pingP99 = -1;      // ms
    int pings = 0;
    double peakMb = -1;
    int cached = 0;           // files in the cache at the end
    double endMs = -1;        // ms from the SIGTERM until the program ended
};

// The `fraction` percentile of `values`; 0 when there are none.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The start-up and the stalls after it the probe wrote before `until` ms.
void readStalls(const QString& path, qint64 until, Run& run)
{
    run.startUp = 0;
    run.longestStall = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The probe's timer ticks every 10 ms and writes only the ticks over 50 ms late: the
    // others count as on time.
    std::vector<double> ticks;
    qint64 lateSum = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() != 2)
            continue;
        const qint64 end = std::min(fields.at(0).toLongLong(), until);
        const qint64 begin = fields.at(0).toLongLong() - fields.at(1).toLongLong();
        if (begin > until)
            continue;
        // The first, from the probe's loading until the event loop first ran, is the start-up.
        if (begin < 20) {
            run.startUp = std::max(run.startUp, double(end - begin));
        } else {
            run.longestStall = std::max(run.longestStall, double(end - begin));
            ticks.push_back(double(end - begin));
            lateSum += end - begin;
        }
    }
    const qint64 onTime = std::max<qint64>(0, (until - qint64(run.startUp) - lateSum) / 10);
    ticks.insert(ticks.end(), size_t(onTime), 10.0);
    run.stallP99 = percentile(ticks, 0.99);
}

QProcessEnvironment environmentOf(const QString& home)
{
    QProcessEnvironment environment = programEnvironment(home);
    // The theme written beside the stores, before the system's.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QFileInfo(home).absolutePath() + QStringLiteral("/share:/usr/local/share:/usr/share"));
    return environment;
}

// The round trips of the pings, those still unanswered counted until now.
void readPings(const WindowManagerPing& ping, Run& run)
{
    std::vector<double> trips;
    for (const WindowManagerPing::Answer& answer : ping.pings())
        trips.push_back(answer.answeredMs >= 0 ? double(answer.roundTripMs())
                                               : double(ping.elapsedMs() - answer.sentMs));
    run.pings = int(trips.size());
    run.longestPing = trips.empty() ? -1 : *std::max_element(trips.begin(), trips.end());
    run.pingP99 = percentile(trips, 0.99);
}

// One start on the store in `home`; the cache is emptied first for a cold one. The run
// ends once the window is drawn, the second start is done and the cache has not changed
// for two seconds; with `terminate`, by a SIGTERM at terminateAt.
Run runOnce(Display& display, const QString& program, const QString& home, bool cold, bool terminate = false)
{
    Run run;
    if (cold)
        QDir(home + QStringLiteral("/store/Cache")).removeRecursively();
    const QString probe = home + QStringLiteral("/stalls.txt");
    QFile::remove(probe);
    QProcessEnvironment environment = environmentOf(home);
    addStallProbe(environment, probe);
    QProcess vorenda;
    vorenda.setProcessEnvironment(environment);
    vorenda.setStandardOutputFile(QProcess::nullDevice());
    vorenda.setStandardErrorFile(QProcess::nullDevice());
    // The second start shows no window of its own: it says on standard error when it gives up.
    QProcessEnvironment secondEnvironment = environmentOf(home);
    secondEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess second;
    second.setProcessEnvironment(secondEnvironment);
    second.setStandardOutputFile(QProcess::nullDevice());
    second.setStandardErrorFile(QProcess::nullDevice());
    WindowManagerPing ping;

    CabinetDrawing drawing(display);
    while (display.next(0)) {
    }
    QElapsedTimer clock;
    clock.start();
    vorenda.start(program, QStringList());
    if (!vorenda.waitForStarted())
        return run;
    int lastCount = -1;
    qint64 countSince = 0;
    bool secondStarted = false;
    xcb_window_t pinged = 0;
    qint64 lastPing = 0;
    while (clock.elapsed() < 180000 && vorenda.state() == QProcess::Running) {
        const auto event = display.next(5);
        // QProcess learns of its process's end from the event loop.
        QCoreApplication::processEvents();
        if (run.window < 0 && drawing.isDrawn(event.get()))
            run.window = clock.nsecsElapsed() / 1e6;
        // The window manager pings a window once it is there, at its own pace, answered or not.
        if (!pinged) {
            pinged = ping.pingableWindows(vorenda.processId()).value(0, 0);
            if (pinged)
                run.mapped = clock.nsecsElapsed() / 1e6;
        }
        ping.receive(0);
        if (pinged && clock.elapsed() - lastPing >= pingEveryMs) {
            ping.send(pinged);
            lastPing = clock.elapsed();
        }
        if (terminate) {
            if (clock.elapsed() >= terminateAt)
                break;
            continue;
        }
        if (!secondStarted && clock.elapsed() >= secondStartAt) {
            second.start(program, QStringList());
            secondStarted = true;
        } else if (secondStarted && second.state() == QProcess::NotRunning && run.answered < 0 && !run.secondTold) {
            if (second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0)
                run.answered = clock.nsecsElapsed() / 1e6;
            else
                run.secondTold = true;
        }
        const int count = cacheFiles(home);
        if (count != lastCount) {
            lastCount = count;
            countSince = clock.elapsed();
        }
        // Pinged for a while, also where the cache stands still from the start (warm).
        const bool secondDone = run.answered >= 0 || run.secondTold;
        if (pinged && clock.elapsed() - run.mapped >= minimumWatchMs && secondDone
            && clock.elapsed() - countSince >= 2000)
            break;
    }
    ping.receive(0);
    readPings(ping, run);
    run.cached = lastCount;
    run.peakMb = peakMemory(vorenda.processId());
    const qint64 terminatedAt = clock.elapsed();
    QElapsedTimer ending;
    ending.start();
    if (endProgram(vorenda))
        run.endMs = ending.nsecsElapsed() / 1e6;
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished(5000);
    }
    readStalls(probe, terminatedAt, run);
    return run;
}

QString secondStartText(const Run& run)
{
    if (run.answered >= 0)
        return QStringLiteral("at %1 ms").arg(run.answered, 0, 'f', 0);
    return run.secondTold ? QStringLiteral("no (gave up)") : QStringLiteral("not done");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Display display;
    if (!display.usableFor("bench_coldcache", out))
        return 1;
    const int itemCount = argc > 1 ? std::max(cabinetCount, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    const QString program = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vorenda");

    // Beside the benchmark, not in the temporary folder: a theme there would be one anybody
    // could have written, which the program leaves to its image helper.
    QTemporaryDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/coldcache-XXXXXX"));
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    const QList<QPair<QString, QString>> types = fileTypesWithIcons(kindCount, false);
    const QList<StoreItem> items = writeFiles(root.path() + QStringLiteral("/files"), types, itemCount);
    const QString coldHome = root.path() + QStringLiteral("/cold");
    const QString warmHome = root.path() + QStringLiteral("/warm");
    if (items.isEmpty() || !writeTheme(root.path() + QStringLiteral("/share"), types) || !prepareHome(coldHome, items)
        || !prepareHome(warmHome, items)) {
        out << "cannot write the stores\n";
        return 1;
    }
    // The warm store's cache is made by a start of its own, which is not counted.
    const Run filling = runOnce(display, program, warmHome, false);

    out << "CPU: " << cpuModel() << ", " << QThread::idealThreadCount() << " threads; load before: " << load() << "\n";
    out << itemCount << " items in " << cabinetCount << " cabinets (of each 40: 8 pictures, 2 folders, 2 launchers, "
        << "1 web link, 27 files of " << types.size() << " kinds, an icon of its own for each, 256 px, "
        << (::geteuid() == 0 ? "root's theme, read by the program" : "the user's theme, made by the image helper")
        << "); the warm cache holds " << filling.cached << " files\n";
    out << "run | cache | mapped ms | window ms | second start answered | ping longest ms | ping p99 ms | pings | start-up ms"
           " | timer longest ms | timer p99 ms | peak RSS MB | cache files | SIGTERM to end ms\n";
    for (int i = 0; i < runs; ++i) {
        for (const bool cold : {true, false}) {
            const Run run = runOnce(display, program, cold ? coldHome : warmHome, cold);
            // The end a SIGTERM brings while the pictures come.
            const Run ended = cold ? runOnce(display, program, coldHome, true, true) : run;
            out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7")
                       .arg(i + 1, 3)
                       .arg(cold ? QStringLiteral("cold") : QStringLiteral("warm"), 5)
                       .arg(run.mapped, 9, 'f', 0)
                       .arg(run.window, 9, 'f', 0)
                       .arg(secondStartText(run), 21)
                       .arg(run.longestPing, 15, 'f', 0)
                       .arg(run.pingP99, 11, 'f', 0)
                << QStringLiteral(" | %1 | %2 | %3 | %4 | %5 | %6 | %7\n")
                       .arg(run.pings, 5)
                       .arg(run.startUp, 11, 'f', 0)
                       .arg(run.longestStall, 16, 'f', 0)
                       .arg(run.stallP99, 12, 'f', 0)
                       .arg(run.peakMb, 11, 'f', 0)
                       .arg(run.cached, 11)
                       .arg(ended.endMs, 17, 'f', 0);
            out.flush();
        }
    }
    out << "load after: " << load() << "\n";
    out << "mapped = from starting the program until a window of it could be pinged; window = until its cabinet\n"
           "was drawn; the second start went at "
        << secondStartAt << " ms;\nping = the round trip of a _NET_WM_PING sent to the cabinet every " << pingEveryMs
        << " ms from its mapping on (unanswered ones until the end);\nstart-up = until the event loop first ran; "
           "timer = how late the GUI thread's 10 ms timer came\nafter that; both until the cache had not changed for 2 s "
           "(at least " << minimumWatchMs << " ms from the mapping); "
           "SIGTERM to end: a cold start ended "
        << terminateAt << " ms in (warm: at the run's end);\n-1 = not within three minutes.\n";
    return 0;
}
