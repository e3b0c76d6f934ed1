// vorenda with an icon theme of the user's own (hicolor in the user's data folder, an
// icon for each of 200 file types and for each of 30 launchers) and a kiosk cabinet of
// 1,000 files of those 200 types and the 30 launchers: the image helper makes the 230
// icons, and each one made reaches the items that show it. Measured: the longest time
// the program's GUI thread was away from its event loop (a timer of a plug-in loaded
// into it, bench/support/stallprobe), from the start until every icon was made and a
// second after; and how long SIGTERM takes to end the program, once every icon is made
// and while they arrive. Needs an X server: run it under
// xvfb-run -a -s "-screen 0 1920x1080x24".
// Target: no stall above 100 ms; SIGTERM within 2 s.
//
// bench_iconstall [runs] [path/to/vorenda]

#include "../support/BenchSupport.h"
#include "../support/StartedProgram.h"
#include "StoreListing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString cabinetId = QStringLiteral("00112233445566778899aabbccddeeff");
constexpr int typeCount = 200;
constexpr int fileCount = 1000;
constexpr int launcherCount = 30;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray pngOf(int seed)
{
    QImage icon(48, 48, QImage::Format_RGB32);
    icon.fill(QColor::fromHsv((seed * 37) % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return bytes;
}

// The user's icon theme, the files and launchers, and the store of one kiosk cabinet
// holding them. The number of icons the image helper is to make; 0 on failure.
int prepareHome(const QString& home)
{
    if (!prepareProgramHome(home))
        return 0;
    const QString store = VorendaGlobal::storeFolder;

    const QString theme = home + QStringLiteral("/data/icons/hicolor/");
    if (!writeFile(theme + QStringLiteral("index.theme"),
                   "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,48x48/mimetypes\n\n"
                   "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n\n"
                   "[48x48/mimetypes]\nSize=48\nContext=MimeTypes\nType=Threshold\n"))
        return 0;
    const QList<QPair<QString, QString>> types = fileTypesWithIcons(typeCount, true);
    for (int i = 0; i < types.size(); ++i)
        writeFile(theme + QStringLiteral("48x48/mimetypes/%1.png").arg(types.at(i).second), pngOf(i));

    QDir().mkpath(VorendaGlobal::getDataLocation());
    QFile data(QDir(VorendaGlobal::getDataLocation()).filePath(cabinetId + QStringLiteral(".dat")));
    if (!writeStoreListing(store, cabinetId) || !data.open(QIODevice::WriteOnly))
        return 0;
    QXmlStreamWriter xml(&data);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Vorenda-CabinetData>"));
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeStartElement(QStringLiteral("Settings"));
    xml.writeEmptyElement(QStringLiteral("Window"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Icons"));
    xml.writeAttribute(QStringLiteral("kiosk"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Uncategorized"));
    const auto item = [&xml](const QString& name, const QString& target) {
        xml.writeStartElement(QStringLiteral("Item"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("target"), target);
        xml.writeEndElement();
    };
    const QString files = home + QStringLiteral("/files/");
    for (int i = 0; i < fileCount && !types.isEmpty(); ++i) {
        const QString name = QStringLiteral("file-%1.%2").arg(i).arg(types.at(i % types.size()).first);
        writeFile(files + name, "x\n");
        item(name, files + name);
    }
    for (int i = 0; i < launcherCount; ++i) {
        const QString icon = QStringLiteral("vorenda-bench-app-%1").arg(i);
        writeFile(theme + QStringLiteral("48x48/apps/%1.png").arg(icon), pngOf(1000 + i));
        const QString entry = files + icon + QStringLiteral(".desktop");
        writeFile(entry, "[Desktop Entry]\nType=Application\nName=App " + QByteArray::number(i)
                             + "\nExec=true\nIcon=" + icon.toUtf8() + "\n");
        item(QStringLiteral("App %1").arg(i), entry);
    }
    xml.writeEndDocument();
    return xml.hasError() ? 0 : types.size() + launcherCount;
}

int outsidePicturesMade()
{
    return QDir(VorendaGlobal::getCacheLocation())
        .entryList({QStringLiteral("*.outside.png")}, QDir::Files)
        .size();
}

struct Run
{
    double startUp = -1;      // ms, until the event loop first ran
    double longestStall = -1; // ms, the start-up among them
    double allMade = -1;      // ms from the start
    double termination = -1;  // ms from SIGTERM to the end
    int made = 0;
};

// The stalls the probe wrote, as far as they lay before `until` ms (the SIGTERM, whose
// handling is no stall): (ended at ms, lasted ms).
QList<QPair<qint64, qint64>> stallsIn(const QString& path, qint64 until)
{
    QList<QPair<qint64, qint64>> stalls;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stalls;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() != 2)
            continue;
        const qint64 end = fields.at(0).toLongLong();
        const qint64 begin = end - fields.at(1).toLongLong();
        if (begin <= until)
            stalls << qMakePair(std::min(end, until), std::min(end, until) - begin);
    }
    return stalls;
}

// One start on a fresh store. With `terminateAt` > 0, SIGTERM goes once that many icons
// are made; else once every icon is made and a second has passed.
Run runOnce(const QString& program, int expected, int terminateAt)
{
    Run run;
    QTemporaryDir home;
    if (prepareHome(home.path()) != expected)
        return run;
    const QString probe = home.path() + QStringLiteral("/stalls.txt");
    QProcessEnvironment environment = programEnvironment(home.path());
    addStallProbe(environment, probe);
    QProcess vorenda;
    vorenda.setProcessEnvironment(environment);
    vorenda.setStandardOutputFile(QProcess::nullDevice());
    vorenda.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    vorenda.start(program, QStringList());
    if (!vorenda.waitForStarted())
        return run;
    qint64 settledAt = -1;
    while (clock.elapsed() < 180000 && vorenda.state() == QProcess::Running) {
        vorenda.waitForFinished(50);
        run.made = outsidePicturesMade();
        if (run.made >= expected && run.allMade < 0)
            run.allMade = clock.elapsed();
        if (settledAt < 0 && (terminateAt > 0 ? run.made >= terminateAt : run.allMade >= 0))
            settledAt = clock.elapsed();
        if (settledAt >= 0 && (terminateAt > 0 || clock.elapsed() - settledAt >= 1000))
            break;
    }
    const qint64 terminatedAt = clock.elapsed();
    QElapsedTimer ending;
    ending.start();
    if (endProgram(vorenda))
        run.termination = ending.nsecsElapsed() / 1e6;
    const QList<QPair<qint64, qint64>> stalls = stallsIn(probe, terminatedAt);
    run.startUp = 0;
    run.longestStall = 0;
    for (const auto& stall : stalls) {
        // The first, from the probe's loading until the event loop first ran, is the start-up.
        if (stall.first - stall.second < 20)
            run.startUp = std::max(run.startUp, double(stall.second));
        run.longestStall = std::max(run.longestStall, double(stall.second));
        if (qEnvironmentVariableIsSet("BENCH_STALLS"))
            std::fprintf(stderr, "stall of %lld ms ending at %lld ms\n", stall.second, stall.first);
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        out << "bench_iconstall needs an X server: run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n";
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    const QString program = programToStart(argc, argv);
    const int types = fileTypesWithIcons(typeCount, true).size();
    const int expected = types + launcherCount;

    out << "A user's icon theme, " << fileCount << " files of " << types << " types and " << launcherCount
        << " launchers: " << expected << " icons made by the image helper\n";
    out << "run | start-up ms | longest stall ms | all made ms | SIGTERM ms (after all) | SIGTERM ms (half made)\n";
    for (int i = 0; i < runs; ++i) {
        const Run whole = runOnce(program, expected, 0);
        const Run half = runOnce(program, expected, expected / 2);
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                   .arg(i + 1, 3)
                   .arg(whole.startUp, 11, 'f', 0)
                   .arg(std::max(whole.longestStall, half.longestStall), 16, 'f', 0)
                   .arg(whole.allMade, 11, 'f', 0)
                   .arg(whole.termination, 22, 'f', 0)
                   .arg(half.termination, 22, 'f', 0);
        out.flush();
    }
    out << "start-up = until the event loop first ran; stall = the longest time the GUI thread was away\n"
           "from its event loop (the start-up among them) before SIGTERM, which went once every icon was\n"
           "made and a second had passed (or half of them were made); -1 = not within three minutes.\n";
    return 0;
}
