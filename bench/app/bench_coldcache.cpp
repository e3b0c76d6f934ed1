// vorenda with a kiosk cabinet of 5,000 files of 300 kinds, each kind with an icon of its
// own (256 pixels, in a hicolor theme written beside the benchmark, which the program
// reads itself where it is root's and closed to others, as it reads the system's themes),
// started with the store's picture cache empty (cold: a new machine, a cleaned cache, a
// theme change) and full (warm), in turns. Measured for each start: the time until the
// cabinet's window is mapped and drawn; whether a second start made 1 s after the first
// is answered (it exits at once when the running program takes its request) and when;
// the start-up (until the event loop first ran) and the longest time the GUI thread was
// away from its event loop after it (a timer of a plug-in loaded into the program,
// bench/support/stallprobe) until the cache stood still; and the peak resident memory.
// Needs an X server: run it under xvfb-run -a -s "-screen 0 1920x1080x24".
// Target: the cold start shows its window about as fast as the warm one, answers the
// second start, stalls no longer than 100 ms and stays within 300 MB.
//
// bench_coldcache [runs] [path/to/vorenda]

#include "../support/BenchSupport.h"
#include "../support/StartedProgram.h"
#include "../support/X11Screen.h"
#include "StoreListing.h"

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
#include <unistd.h>

namespace {

const QString cabinetId = QStringLiteral("00112233445566778899aabbccddeeff");
constexpr int kindCount = 300;
constexpr int itemCount = 5000;
// When the second start is made, from the first one's start.
constexpr qint64 secondStartAt = 1000;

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

// The files every store's cabinet holds, below `folder`.
QStringList writeFiles(const QString& folder, const QList<QPair<QString, QString>>& types)
{
    QStringList files;
    QDir().mkpath(folder);
    for (int i = 0; i < itemCount && !types.isEmpty(); ++i) {
        const QString path = folder + QStringLiteral("/file-%1.%2").arg(i).arg(types.at(i % types.size()).first);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("x\n") != 2)
            return QStringList();
        files << path;
    }
    return files;
}

// A home whose store holds the kiosk cabinet of `files`, its picture cache empty.
bool prepareHome(const QString& home, const QStringList& files)
{
    if (!prepareProgramHome(home) || !writeStoreListing(VorendaGlobal::storeFolder, cabinetId))
        return false;
    QDir().mkpath(VorendaGlobal::getDataLocation());
    QFile data(QDir(VorendaGlobal::getDataLocation()).filePath(cabinetId + QStringLiteral(".dat")));
    if (!data.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&data);
    startCabinetFile(xml, true);
    xml.writeStartElement(QStringLiteral("Category"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Files"));
    xml.writeAttribute(QStringLiteral("key"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("expand"), QStringLiteral("1"));
    for (const QString& file : files) {
        xml.writeStartElement(QStringLiteral("Item"));
        xml.writeAttribute(QStringLiteral("name"), QFileInfo(file).fileName());
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("target"), file);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return !xml.hasError();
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
    double answered = -1;     // ms from the first start until the second start was answered
    bool secondTold = false;  // the second start gave up and told the user
    double startUp = -1;      // ms, until the event loop first ran
    double longestStall = -1; // ms, after the start-up
    double peakMb = -1;
    int cached = 0;           // files in the cache at the end
};

// The start-up and the longest stall after it the probe wrote before `until` ms.
void readStalls(const QString& path, qint64 until, Run& run)
{
    run.startUp = 0;
    run.longestStall = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() != 2)
            continue;
        const qint64 end = std::min(fields.at(0).toLongLong(), until);
        const qint64 begin = fields.at(0).toLongLong() - fields.at(1).toLongLong();
        if (begin > until)
            continue;
        // The first, from the probe's loading until the event loop first ran, is the start-up.
        if (begin < 20)
            run.startUp = std::max(run.startUp, double(end - begin));
        else
            run.longestStall = std::max(run.longestStall, double(end - begin));
    }
}

QProcessEnvironment environmentOf(const QString& home)
{
    QProcessEnvironment environment = programEnvironment(home);
    // The theme written beside the stores, before the system's.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QFileInfo(home).absolutePath() + QStringLiteral("/share:/usr/local/share:/usr/share"));
    return environment;
}

// One start on the store in `home`; the cache is emptied first for a cold one. The run
// ends once the window is drawn, the second start is done and the cache has not changed
// for two seconds.
Run runOnce(Display& display, const QString& program, const QString& home, bool cold)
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
    while (clock.elapsed() < 180000 && vorenda.state() == QProcess::Running) {
        const auto event = display.next(20);
        // QProcess learns of its process's end from the event loop.
        QCoreApplication::processEvents();
        if (run.window < 0 && drawing.isDrawn(event.get()))
            run.window = clock.nsecsElapsed() / 1e6;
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
        const bool secondDone = run.answered >= 0 || run.secondTold;
        if (run.window >= 0 && secondDone && clock.elapsed() - countSince >= 2000)
            break;
    }
    run.cached = lastCount;
    run.peakMb = peakMemory(vorenda.processId());
    const qint64 terminatedAt = clock.elapsed();
    endProgram(vorenda);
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
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    const QString program = programToStart(argc, argv);

    // Beside the benchmark, not in the temporary folder: a theme there would be one anybody
    // could have written, which the program leaves to its image helper.
    QTemporaryDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/coldcache-XXXXXX"));
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    const QList<QPair<QString, QString>> types = fileTypesWithIcons(kindCount, false);
    const QStringList files = writeFiles(root.path() + QStringLiteral("/files"), types);
    const QString coldHome = root.path() + QStringLiteral("/cold");
    const QString warmHome = root.path() + QStringLiteral("/warm");
    if (files.isEmpty() || !writeTheme(root.path() + QStringLiteral("/share"), types) || !prepareHome(coldHome, files)
        || !prepareHome(warmHome, files)) {
        out << "cannot write the stores\n";
        return 1;
    }
    // The warm store's cache is made by a start of its own, which is not counted.
    const Run filling = runOnce(display, program, warmHome, false);

    out << "CPU: " << cpuModel() << ", " << QThread::idealThreadCount() << " threads; load before: " << load() << "\n";
    out << itemCount << " files of " << types.size() << " kinds, an icon of its own for each (256 px, "
        << (::geteuid() == 0 ? "root's theme, read by the program" : "the user's theme, made by the image helper")
        << "); the warm cache holds " << filling.cached << " files\n";
    out << "run | cache | window ms | second start answered | start-up ms | longest stall ms | peak RSS MB | cache files\n";
    for (int i = 0; i < runs; ++i) {
        for (const bool cold : {true, false}) {
            const Run run = runOnce(display, program, cold ? coldHome : warmHome, cold);
            out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8\n")
                       .arg(i + 1, 3)
                       .arg(cold ? QStringLiteral("cold") : QStringLiteral("warm"), 5)
                       .arg(run.window, 9, 'f', 0)
                       .arg(secondStartText(run), 21)
                       .arg(run.startUp, 11, 'f', 0)
                       .arg(run.longestStall, 16, 'f', 0)
                       .arg(run.peakMb, 11, 'f', 0)
                       .arg(run.cached, 11);
            out.flush();
        }
    }
    out << "load after: " << load() << "\n";
    out << "window = from starting the program until its cabinet was drawn; the second start went at "
        << secondStartAt
        << " ms;\nstart-up = until the event loop first ran; stall = the longest time the GUI thread was away\n"
           "from its event loop after that, until the cache had not changed for 2 s; -1 = not within three minutes.\n";
    return 0;
}
