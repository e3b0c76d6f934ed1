/*
 * Drives the program under test as a child process for X11 desktop tests and reads back what it
 * did. Settings and seeded store files are written before start(), which replaces any earlier
 * instance and builds the child's environment in layers: the system's, the text probe's variables,
 * the fixture's overrides, then the removals. Keys, clicks, window searches and the clipboard go
 * through short-lived xdotool, xprop and xclip processes, while /proc supplies signal masks, run
 * states, memory peaks, mapped libraries and child helpers. Screen grabs are compared to find
 * newly drawn items, and the store's XML files are parsed to list cabinets and saved items. The
 * `vorenda` and `clipboard` processes and `storeFolder` are the state shared by nearly every
 * method.
 */
#include "RunningVorenda.h"

#include "TestEnvironment.h"
#include "TextFunctions.h"
#include "TextProbe.h"
#include "X11Properties.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

// Whether the process has a handler for SIGTERM, from the caught-signals mask in its
// status.
bool catchesTermination(qint64 pid)
{
    // Reads the process's status file; when it cannot be opened, as when the process is already
    // gone, the answer is no.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        // SigCgt is a hexadecimal mask in which signal n sits at bit n-1: SIGTERM, which is 15 on
        // Linux, is bit 14, so a mask of 0000000000004000 counts as caught. A line that does not
        // parse as hex counts as not caught.
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (quint64(1) << (SIGTERM - 1))) != 0;
    }
    return false;
}

// The environment of every program the fixture starts, as the test registration sets
// it for the x11 tests, also when a test runs on its own: no OpenGL integration, so
// the machine's GL driver is never loaded.
void useTestEnvironment(QProcess& process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    // Only the system environment plus this one variable is set here; start() layers the probe's
    // and the fixture's variables on top of it.
    process.setProcessEnvironment(environment);
}

// A pattern of xdotool's (POSIX extended) regular expressions that matches exactly one of `texts`.
QString exactPattern(const QStringList& texts)
{
    // Every character that has a meaning in an extended regular expression gets captured so it can
    // be escaped.
    static const QRegularExpression special(QStringLiteral("([.\\[\\](){}*+?|^$\\\\])"));
    QStringList escaped;
    for (QString text : texts)
        escaped << text.replace(special, QStringLiteral("\\\\\\1"));
    return QStringLiteral("^(%1)$").arg(escaped.join(QLatin1Char('|')));
}

// The program's own settings file in the test's configuration folder.
QString settingsFile()
{
    // Built from XDG_CONFIG_HOME alone; if that variable is unset the path is
    // "/Vorenda/Vorenda.conf" at the file system's root.
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
}

} // namespace

RunningVorenda::RunningVorenda()
{
    // An empty folder picks the default store under the test environment's root.
    setStore(QString());
    // The program keeps its own colours in its settings file in this type: known here
    // too, the fixture's own writes keep them.
    qRegisterMetaTypeStreamOperators<QList<uint>>("QList<uint>");
}

void RunningVorenda::setStore(const QString& folder)
{
    // Every store path is later made by plain concatenation, as in storeFolder + "Vorenda.dat", so
    // a folder passed in must end with a slash just as the default does.
    storeFolder = folder.isEmpty() ? TestEnvironment::instance()->root() + QStringLiteral("/vorenda-store/") : folder;
}

RunningVorenda::~RunningVorenda()
{
    // Kills any program and xclip still running, so no child outlives the fixture.
    stop();
}

bool RunningVorenda::configure(bool withLog) const
{
    // Each write opens the settings file afresh with QSettings in INI format; keys the fixture
    // does not touch keep their values.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Main/StoreFolder"), storeFolder);
    // The %1 and %2 placeholders are written literally, for the program to fill in itself.
    settings.setValue(QStringLiteral("Main/VerCheckUrl"), QStringLiteral("http://127.0.0.1:1/vorenda-%1-%2.xml"));
    settings.setValue(QStringLiteral("Main/EnableLog"), withLog);
    // sync() writes the file now, so status() reflects the write before the program is started and
    // reads it.
    settings.sync();
    // The program asks before it makes a store folder its settings name.
    if (settings.status() != QSettings::NoError || !QDir().mkpath(storeFolder)) {
        qWarning("could not write %s", qPrintable(settings.fileName()));
        return false;
    }
    return true;
}

bool RunningVorenda::setLanguage(const QString& language) const
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // Only the language key changes; the settings written by configure() stay.
    settings.setValue(QStringLiteral("Main/Language"), language);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool RunningVorenda::start()
{
    // Whatever ran before is killed first, so one fixture never has two instances of the program
    // at once.
    stop();
    vorenda = std::make_unique<QProcess>();
    useTestEnvironment(*vorenda);
    QProcessEnvironment started = vorenda->processEnvironment();
    // The probe comes from useTextProbe(); without one the program starts with no probe variables.
    if (textProbe) {
        // The program before this one has ended: what it showed is no longer there.
        textProbe->forget();
        textProbe->addTo(started);
    }
    // The fixture's own variables are inserted after the probe's, so for the same name the
    // fixture's value wins.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        started.insert(it.key(), it.value());
    // Removals come last and override everything above, including the system environment and the
    // GL setting.
    for (const QString& name : qAsConst(unset))
        started.remove(name);
    vorenda->setProcessEnvironment(started);
    // Qt leaves a file for standard error unused when that channel is forwarded.
    vorenda->setProcessChannelMode(errorFile.isEmpty() ? QProcess::ForwardedChannels
                                                       : QProcess::ForwardedOutputChannel);
    if (!errorFile.isEmpty())
        vorenda->setStandardErrorFile(errorFile, QIODevice::Append);
    vorenda->start(program, QStringList());
    // waitForStarted uses QProcess's default wait; false means the binary could not be run at all,
    // not that it failed later.
    if (!vorenda->waitForStarted()) {
        qWarning("vorenda did not start: %s", qPrintable(vorenda->errorString()));
        return false;
    }
    return true;
}

// A whole run: start, show the cabinet with the hotkey, then end it by SIGTERM and expect a clean
// exit. The process is left running when the hotkey step fails.
bool RunningVorenda::runOnce()
{
    if (!start())
        return false;
    if (!showCabinetByHotkey()) {
        qWarning("no cabinet showed on its hotkey");
        return false;
    }
    return terminate();
}

bool RunningVorenda::firstCabinetWearing(const QString& style)
{
    if (!start() || waitForCabinet().isEmpty())
        return false;
    // Waits until the store index lists exactly one cabinet, so listedIds().first() below names
    // the cabinet this first start made.
    if (!QTest::qWaitFor([&] { return listedIds().size() == 1; }, 10000)) {
        qWarning("the first start listed no cabinet");
        return false;
    }
    // The data file is edited only after the program has ended with a clean exit.
    if (!terminate())
        return false;
    QFile file(dataFile(listedIds().first()));
    if (!file.open(QIODevice::ReadWrite)) {
        qWarning("cannot open %s", qPrintable(file.fileName()));
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // Drops any style attribute already on the Personalization tag; the lookbehind keeps the tag
    // and the attributes before it. For <Personalization a="1" style="old" b="2"> the text becomes
    // <Personalization a="1" b="2">.
    text.remove(QRegularExpression(QStringLiteral("(?<=<Personalization)([^>]*?)\\sstyle=\"[^\"]*\"")));
    const QString worn = QStringLiteral("<Personalization style=\"%1\"").arg(style.toHtmlEscaped());
    // Every "<Personalization" gets the new style as its first attribute, giving <Personalization
    // style="dark" a="1" b="2">; toHtmlEscaped keeps a quote in the style from ending the
    // attribute early.
    text.replace(QStringLiteral("<Personalization"), worn);
    if (!text.contains(worn)) {
        qWarning("the cabinet's data file has no personalization");
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // The file is truncated before the rewrite, and it must take every byte of the new text for
    // the call to count as a success.
    return file.resize(0) && file.write(bytes) == bytes.size();
}

// Starts a separate instance beside the fixture's own, with the system environment, the GL setting
// and `extra` only; the fixture's overrides and removals do not apply to it. It counts as
// successful only when it exits on its own with code 0 within 60 seconds.
bool RunningVorenda::startAgain(const QHash<QString, QString>& extra)
{
    QProcess again;
    useTestEnvironment(again);
    QProcessEnvironment environment = again.processEnvironment();
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QStringLiteral(VORENDA_BIN_DIR "/vorenda"), QStringList());
    return again.waitForFinished(60000) && again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0;
}

void RunningVorenda::setEnvironment(const QString& name, const QString& value)
{
    // An empty value removes an override set earlier; it does not remove the variable from the
    // environment the program inherits.
    if (value.isEmpty())
        environment.remove(name);
    else
        environment.insert(name, value);
}

bool RunningVorenda::waitForKill(int timeout)
{
    if (!vorenda) {
        qWarning("vorenda was not started");
        return false;
    }
    // Killed already while the test waited for something else, it is not waited for.
    if (vorenda->state() != QProcess::NotRunning && !vorenda->waitForFinished(timeout)) {
        qWarning("vorenda still runs after %d ms", timeout);
        return false;
    }
    // QProcess tells a death by a signal apart from an exit, but not which signal: the
    // sanitizers' own aborts end with an exit code of theirs instead.
    if (vorenda->exitStatus() != QProcess::CrashExit) {
        qWarning("vorenda exited with code %d instead of being killed", vorenda->exitCode());
        return false;
    }
    return true;
}

bool RunningVorenda::waitForPause(int timeout)
{
    if (!vorenda) {
        qWarning("vorenda was not started");
        return false;
    }
    // "pid (name) state ...": 'T' once it has stopped itself.
    const auto paused = [this] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(vorenda->processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const int nameEnd = line.lastIndexOf(')');
        // nameEnd + 2 skips the ')' and the blank after it; for "42 (vorenda) T 1 ..." the state
        // read is "T".
        return nameEnd > 0 && line.mid(nameEnd + 2, 1) == "T";
    };
    // The wait also ends early if the process exits, so a program that died does not use up the
    // whole timeout, but that case still returns false.
    if (!QTest::qWaitFor([&] { return vorenda->state() == QProcess::NotRunning || paused(); }, timeout)
        || vorenda->state() == QProcess::NotRunning) {
        qWarning("vorenda did not pause within %d ms", timeout);
        return false;
    }
    return true;
}

bool RunningVorenda::pause()
{
    if (!vorenda || vorenda->state() == QProcess::NotRunning) {
        qWarning("vorenda is not running");
        return false;
    }
    // The stop is sent from outside, and the call returns true only once /proc shows the process
    // stopped, so a following check sees a paused program.
    return ::kill(pid_t(vorenda->processId()), SIGSTOP) == 0 && waitForPause();
}

bool RunningVorenda::resume()
{
    // True once SIGCONT was delivered; it does not wait for the process to run again.
    return vorenda && vorenda->state() != QProcess::NotRunning
        && ::kill(pid_t(vorenda->processId()), SIGCONT) == 0;
}

bool RunningVorenda::exitedCleanly() const
{
    // Assumes `vorenda` exists and has ended; callers check both first.
    if (vorenda->exitStatus() != QProcess::NormalExit || vorenda->exitCode() != 0) {
        qWarning("vorenda ended with %s, code %d",
                 vorenda->exitStatus() == QProcess::NormalExit ? "a normal exit" : "a crash", vorenda->exitCode());
        return false;
    }
    return true;
}

bool RunningVorenda::waitForExit(int timeout)
{
    if (!vorenda) {
        qWarning("vorenda was not started");
        return false;
    }
    // Polls the state through qWaitFor, so the test's own event loop keeps running while the
    // program finishes.
    if (!QTest::qWaitFor([this] { return vorenda->state() == QProcess::NotRunning; }, timeout)) {
        qWarning("vorenda still runs after %d ms", timeout);
        return false;
    }
    return exitedCleanly();
}

qint64 RunningVorenda::peakResidentBytes() const
{
    // Only a running process is read; -1 means there is nothing to read.
    if (!vorenda || vorenda->state() != QProcess::Running)
        return -1;
    QFile status(QStringLiteral("/proc/%1/status").arg(vorenda->processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // "VmHWM:    123456 kB": the high-water mark of the resident set.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

namespace {

// Every picture library a process of the program may map, and why it may: each reads
// only the program's own pictures, files root alone can change, or the PNGs its helpers
// wrote into its cache; the user's files are made by the helpers.
struct AllowedPictureLibrary
{
    // Compared as a prefix of the file name, so one entry covers every version suffix, for example
    // "libpng16" for libpng16.so.16.
    QLatin1String name; // the start of the file's name
    QLatin1String why;
};
const AllowedPictureLibrary allowedPictureLibraries[] = {
    {QLatin1String("libQt5Gui"), QLatin1String("Qt's own PNG, BMP, PPM, XBM and XPM readers: the program's resources, "
                                               "the icon theme's files root alone can change, and the PNGs the helpers "
                                               "wrote into the cache, measured from their headers first (CachedPng)")},
    {QLatin1String("libpng16"), QLatin1String("Qt's PNG reader is built on it: the same PNGs")},
    {QLatin1String("libqjpeg.so"), QLatin1String("the only image plug-in allowed (ImagePluginAllowList): the program's "
                                                 "own JPEG resources")},
    {QLatin1String("libjpeg"), QLatin1String("loaded by that plug-in: the same JPEGs")},
    {QLatin1String("libQt5Svg"), QLatin1String("draws the program's SVG resources and the SVGs of icon themes root "
                                                "alone can change, made safe first; opens no other file")},
    {QLatin1String("libXcursor"), QLatin1String("Qt's X11 platform loads it for the pointer's pictures: cursor files "
                                                 "from root's folders only, by a plain theme name (CursorThemeFolders)")},
    {QLatin1String("libvorenda-cursorguard"),
     QLatin1String("the program's stand-in for libXcursor, loaded before Qt under that name: hands on to it only the "
                   "cursor themes CursorThemeFolders allows, the desktop's settings' among them (CursorLibraryGuard)")},
};

// The file names of picture libraries, known by what they decode.
bool isPictureLibrary(const QString& name)
{
    // A case-insensitive prefix match on the file name: "libjpeg.so.8" and "libQt5Svg.so.5" match,
    // while "libQt5Gui.so.5" does not and is listed only through the allowed table.
    static const QRegularExpression picture(
        QStringLiteral("^lib(png|jpeg|jpg|turbojpeg|gif|tiff|webp|sharpyuv|heif|de265|aom|dav1d|avif|jxl|raw|"
                       "OpenEXR|IlmImf|Imath|openjp2|jasper|jbig|Lerc|vips|gs\\.|rsvg|gdk_pixbuf|Xpm|Xcursor|"
                       "Qt5Svg|Qt5ImageFormats|mng|lcms|exif|kimg_|qsvg)"),
        QRegularExpression::CaseInsensitiveOption);
    return picture.match(name).hasMatch();
}

} // namespace

QStringList RunningVorenda::mappedPictureLibraries() const
{
    QStringList libraries;
    // An empty list also stands for "not running" or "maps unreadable", so a caller cannot tell
    // those apart from "none mapped".
    if (!vorenda || vorenda->state() != QProcess::Running)
        return libraries;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(vorenda->processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return libraries;
    // "address perms offset dev inode path": the path is the last field, if any.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // Mappings without a file, such as anonymous memory or [heap], have no slash and are
        // skipped.
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        // Everything from the first slash on is the path, which keeps paths that contain blanks
        // whole.
        const QString path = QFile::decodeName(line.mid(slash).trimmed());
        const QString name = QFileInfo(path).fileName();
        // Anything under an imageformats folder is an image plug-in and is listed whatever its
        // name.
        const bool plugin = path.contains(QLatin1String("/imageformats/"));
        // The allowed table is consulted too, so a library it names is listed even when the
        // general pattern misses it.
        const bool allowed = std::any_of(std::cbegin(allowedPictureLibraries), std::cend(allowedPictureLibraries),
                                         [&](const AllowedPictureLibrary& known) { return name.startsWith(known.name); });
        // A library is mapped several times, once for each of its segments, so each path is kept
        // only once.
        if ((plugin || allowed || isPictureLibrary(name)) && !libraries.contains(path))
            libraries << path;
    }
    return libraries;
}

QString RunningVorenda::whyPictureLibraryIsAllowed(const QString& path)
{
    // The first table entry whose prefix starts the file name gives the reason; a name with no
    // entry gets an empty string.
    const QString name = QFileInfo(path).fileName();
    for (const AllowedPictureLibrary& known : allowedPictureLibraries) {
        if (name.startsWith(known.name))
            return known.why;
    }
    return QString();
}

QStringList RunningVorenda::mappedOutsideDecoders() const
{
    // Of the picture libraries found mapped, those with no reason in the table; an empty list
    // means only allowed ones are mapped.
    QStringList decoders;
    const QStringList libraries = mappedPictureLibraries();
    for (const QString& path : libraries) {
        if (whyPictureLibraryIsAllowed(path).isEmpty())
            decoders << path;
    }
    return decoders;
}

bool RunningVorenda::terminate(int timeout)
{
    if (!vorenda || vorenda->state() == QProcess::NotRunning) {
        qWarning("vorenda is not running");
        return false;
    }
    // Before main has installed its handler, SIGTERM would kill the program outright:
    // a loaded machine can take longer than any fixed wait to get there.
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms until the SigCgt mask shows a SIGTERM handler, giving up when the process
    // ends or `timeout` passes.
    while (!catchesTermination(vorenda->processId())) {
        if (vorenda->state() == QProcess::NotRunning || clock.elapsed() > timeout) {
            qWarning("vorenda never came to catch SIGTERM");
            return false;
        }
        QTest::qWait(20);
    }
    ::kill(pid_t(vorenda->processId()), SIGTERM);
    // A program stopped at a step takes the signal only once it runs on.
    ::kill(pid_t(vorenda->processId()), SIGCONT);
    // The same `timeout` is spent again on the exit, so the whole call can take up to twice
    // `timeout`.
    if (!vorenda->waitForFinished(timeout)) {
        qWarning("vorenda still runs %d ms after SIGTERM", timeout);
        return false;
    }
    return exitedCleanly();
}

qint64 RunningVorenda::processId() const
{
    // 0 stands for "no running process", so callers cannot mistake a finished program's old id for
    // a live one.
    return vorenda && vorenda->state() != QProcess::NotRunning ? vorenda->processId() : 0;
}

QStringList RunningVorenda::helpersRunning() const
{
    QStringList names;
    if (!vorenda || vorenda->state() == QProcess::NotRunning)
        return names;
    const QString parent = QString::number(vorenda->processId());
    // Every numeric and non-numeric entry of /proc is tried; entries that are not processes have
    // no stat file and are skipped.
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const int nameEnd = line.lastIndexOf(QLatin1Char(')'));
        // Splits what follows ") ", so field 0 is the state and field 1 is the parent's id.
        const QStringList fields = line.mid(nameEnd + 2).split(QLatin1Char(' '));
        // For "57 (helper one) S 42 ..." with the program at pid 42, the name "helper one" is
        // taken from between the first '(' and the last ')'.
        if (nameEnd > 0 && fields.size() > 1 && fields.at(1) == parent)
            names << line.mid(line.indexOf(QLatin1Char('(')) + 1, nameEnd - line.indexOf(QLatin1Char('(')) - 1);
    }
    return names;
}

QRect RunningVorenda::waitForPlacedWindow(const TextProbe& probe, const QString& window, int timeout)
{
    QRect geometry;
    const bool placed = QTest::qWaitFor(
        [&] {
            // The geometry is asked of xdotool again on each look, since the window may still be
            // moving or resizing.
            geometry = windowGeometry(window);
            const QList<TextProbe::Window> shown = probe.windows();
            // Placed means xdotool's geometry is not empty and equals the rectangle of some window
            // the text probe sees, so both views agree.
            return !geometry.isEmpty()
                && std::any_of(shown.cbegin(), shown.cend(),
                               [&](const TextProbe::Window& each) { return each.rect() == geometry; });
        },
        timeout);
    if (!placed) {
        qWarning("window %s was not placed at %d,%d %dx%d within %d ms", qPrintable(window), geometry.x(),
                 geometry.y(), geometry.width(), geometry.height(), timeout);
        return QRect();
    }
    return geometry;
}

QRect RunningVorenda::waitForNewItems(const QRect& geometry, const QImage& before, int timeout) const
{
    // Each look grabs the same screen area and compares it with `before`, the picture taken before
    // the items were added.
    const auto changed = [&] { return changedArea(before, grabScreen(geometry)); };
    if (!QTest::qWaitFor([&] { return !changed().isEmpty(); }, timeout)) {
        qWarning("no new item showed within %d ms", timeout);
        return QRect();
    }
    // Helpers still running may draw more, such as thumbnails, so the settling wait starts only
    // once they have all ended.
    if (!waitForHelpersToEnd())
        return QRect();
    QRect area;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QRect now = changed();
            // Settled when two looks in a row give the same non-empty changed box.
            const bool same = !now.isEmpty() && now == area;
            area = now;
            return same;
        },
        timeout);
    if (!settled) {
        qWarning("the new items did not settle within %d ms", timeout);
        return QRect();
    }
    // changedArea works in the grab's own coordinates; adding the area's top left turns the result
    // into screen coordinates.
    return area.translated(geometry.topLeft());
}

bool RunningVorenda::waitForHelpersToEnd(int timeout) const
{
    QElapsedTimer waited;
    waited.start();
    QStringList running;
    // The list is refreshed on each round, so the warning names the helpers still running at the
    // moment the wait gives up.
    while (!(running = helpersRunning()).isEmpty()) {
        if (waited.hasExpired(timeout)) {
            qWarning("helpers still run after %d ms: %s", timeout, qPrintable(running.join(QLatin1Char(' '))));
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

void RunningVorenda::stop()
{
    // Both the program and the xclip process are killed, each given up to five seconds to end.
    for (auto* process : {vorenda.get(), clipboard.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    // Both pointers are dropped even if a process did not end in time, so the next start() always
    // begins afresh.
    vorenda.reset();
    clipboard.reset();
}

void RunningVorenda::resetToFirstStart()
{
    stop();
    // stop() comes first, so the program cannot write into the store while it is being removed.
    QDir(storeFolder).removeRecursively();
    // Empty, as a first start finds the store it makes itself.
    QDir().mkpath(storeFolder);
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // Without this key the program shows its first-run windows again; the other settings are kept.
    settings.remove(QStringLiteral("Main/WelcomeShown"));
}

bool RunningVorenda::pressKeys(const QStringList& names)
{
    // xdotool waits 150 ms between keys, so a list such as {"Down", "Down", "Return"} is typed at
    // a user's pace.
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names);
}

QStringList RunningVorenda::visibleWindows(const QString& name)
{
    QProcess search;
    useTestEnvironment(search);
    // `name` is an xdotool regular expression, not a plain title; only mapped windows are found.
    // The output is one window id per line.
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
    search.waitForFinished(5000);
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList RunningVorenda::cabinetWindows()
{
    return visibleWindows(QStringLiteral("^Vorenda$"));
}

QStringList RunningVorenda::ownCabinetWindows() const
{
    if (!vorenda || vorenda->state() == QProcess::NotRunning)
        return {};
    QProcess search;
    useTestEnvironment(search);
    // --all requires every condition at once, so only windows that belong to this process and are
    // named exactly "Vorenda" are found.
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(vorenda->processId()), QStringLiteral("--name"),
                  QStringLiteral("^Vorenda$")});
    search.waitForFinished(5000);
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList RunningVorenda::openMenus()
{
    // A menu has no name to search by: every mapped window is asked for its type.
    QProcess search;
    useTestEnvironment(search);
    // The class-name pattern "." matches any window with a class name, which gives every visible
    // window to check.
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral(".")});
    search.waitForFinished(5000);
    QStringList menus;
    for (const QString& window : QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QProcess type;
        useTestEnvironment(type);
        // Each window is asked for its EWMH window type with xprop, and those typed as popup menus
        // are kept.
        type.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        type.waitForFinished(5000);
        if (type.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_POPUP_MENU"))
            menus.append(window);
    }
    return menus;
}

bool RunningVorenda::waitForMenus(int count, int timeout)
{
    QStringList found;
    // Exactly `count` menus must be open; more menus than asked for also fail the wait. A count of
    // 0 waits for all menus to close.
    if (!QTest::qWaitFor([&] { return (found = openMenus()).size() == count; }, timeout)) {
        qWarning("%lld menus open after %d ms, not %d", qint64(found.size()), timeout, count);
        return false;
    }
    return true;
}

QString RunningVorenda::waitForCabinet(int timeout)
{
    QStringList found;
    // Exactly one visible cabinet window is required; two are as much a failure as none.
    if (!QTest::qWaitFor([&] { return (found = cabinetWindows()).size() == 1; }, timeout)) {
        qWarning("%lld cabinet windows shown after %d ms, not 1", qint64(found.size()), timeout);
        return QString();
    }
    return found.first();
}

QString RunningVorenda::waitForWindow(const QString& name, int timeout)
{
    QStringList found;
    // Exactly one visible window matching the pattern `name` is required, and its id is returned.
    if (!QTest::qWaitFor([&] { return (found = visibleWindows(name)).size() == 1; }, timeout)) {
        qWarning("%lld windows named %s shown after %d ms, not 1", qint64(found.size()), qPrintable(name), timeout);
        return QString();
    }
    return found.first();
}

QStringList RunningVorenda::firstRunTitles()
{
    // The wizard's title comes first: dismissFirstRunWindows waits for the first title alone.
    return {QStringLiteral("Welcome to Vorenda"), QStringLiteral("Quick Start")};
}

// Every visible window whose title is exactly one of `titles` is unmapped, each time waiting until
// the unmap has taken effect.
void RunningVorenda::unmapFirstRunWindows(const QStringList& titles)
{
    for (const QString& window : visibleWindows(exactPattern(titles)))
        xdotool({QStringLiteral("windowunmap"), QStringLiteral("--sync"), window});
}

bool RunningVorenda::xdotool(const QStringList& arguments)
{
    QProcess process;
    useTestEnvironment(process);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // xdotool's output goes to the test's terminal; success needs a normal exit with code 0 within
    // 30 seconds.
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QRect RunningVorenda::windowGeometry(const QString& window)
{
    QProcess query;
    query.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    // As long as any xdotool run may take on a busy machine: a geometry given up on
    // early sent the next click to the screen's corner.
    if (!query.waitForFinished(30000))
        qWarning("xdotool gave no geometry of window %s", qPrintable(window));
    // The --shell output is lines of NAME=value; only X, Y, WIDTH and HEIGHT are used here.
    QHash<QString, int> values;
    for (const QString& line : QString::fromLatin1(query.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    // A key xdotool did not print reads as 0, so a failed query gives an empty rectangle, which
    // callers check for.
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

bool RunningVorenda::clickAt(const QPoint& screenPoint)
{
    // The pointer is moved and xdotool waits until it arrives before the click, so the click lands
    // at the given point.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screenPoint.x()),
                    QString::number(screenPoint.y())})
        && xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool RunningVorenda::rightClickUntilMenu(const std::function<std::optional<QPoint>()>& place,
                                        const std::function<bool()>& menuShows)
{
    // Up to four right-clicks, each at the point `place` gives at that moment, since the window
    // may have moved in between.
    for (int click = 0; click < 4; ++click) {
        const std::optional<QPoint> at = place();
        // Pointer move and right-click go in a single xdotool run; `place` returning no point ends
        // the tries at once.
        if (!at || !xdotool({QStringLiteral("mousemove"), QString::number(at->x()), QString::number(at->y()),
                             QStringLiteral("click"), QStringLiteral("3")}))
            return false;
        if (menuShows())
            return true;
    }
    return false;
}

bool RunningVorenda::clickWhenShown(const TextProbe& probe, const QString& role, const QString& name, int timeout)
{
    // Waits through the probe for a window with this role and a node of this name.
    const TextProbe::Window window = probe.waitForWindow(role, name, timeout);
    if (window.isNull()) {
        qWarning("\"%s\" did not show", qPrintable(name));
        return false;
    }
    // Clicks the centre of the named node's rectangle, taken from the same look that found the
    // window.
    return clickAt(window.rectOf(name).center());
}

bool RunningVorenda::pressUntilGone(const TextProbe& probe, const QString& name)
{
    // Pressed again while it stays.
    return QTest::qWaitFor(
        [&] {
            // Each round looks up the window with any role that shows `name`; once it is gone the
            // wait ends with success.
            const TextProbe::Window shown = probe.window(QString(), name);
            if (shown.isNull())
                return true;
            // The click result is ignored; if the window stays, the next round clicks again.
            clickAt(shown.rectOf(name).center());
            // Each click gets one second to take the window away before the outer wait, up to 60
            // seconds, tries again.
            return QTest::qWaitFor([&] { return probe.window(QString(), name).isNull(); }, 1000);
        },
        60000);
}

QImage RunningVorenda::grabWindow(const QString& window)
{
    // An empty geometry, which is also what a failed xdotool query gives, yields a null image.
    const QRect geometry = windowGeometry(window);
    if (geometry.isEmpty())
        return QImage();
    return grabScreen(geometry);
}

QImage RunningVorenda::grabScreen(const QRect& area)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 grabs from the whole root window, so `area` is in screen coordinates of the primary
    // screen.
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

QImage RunningVorenda::settledGrab(const QRect& area, int timeout)
{
    // The first grab is the reference the first look is compared with.
    QImage before = grabScreen(area);
    QImage now;
    const bool settled = QTest::qWaitFor(
        [&] {
            // Paces the looks: a picture drawn in parts differs between two of them.
            QTest::qWait(100);
            now = grabScreen(area);
            // Settled when a grab is identical to the one before it, 100 ms apart.
            const bool same = now == before;
            before = now;
            return same;
        },
        timeout);
    if (!settled)
        qWarning("the screen at %d,%d %dx%d did not settle within %d ms", area.x(), area.y(), area.width(),
                 area.height(), timeout);
    // The last grab is returned even when the screen never settled; the warning is the only sign
    // of that.
    return now;
}

QRect RunningVorenda::changedArea(const QImage& before, const QImage& after)
{
    // Pictures of different sizes, as when the window changed size between grabs, give an empty
    // area.
    if (before.size() != after.size())
        return QRect();
    const int width = before.width();
    const int height = before.height();
    // The bars above and below the shelves change with the counts; the shelves lie between.
    const int top = height / 8;
    const int bottom = height * 7 / 8;
    // A summed-area table with an extra zero row and column: sum(x, y) holds the number of changed
    // pixels in columns 0 to x-1 of rows 0 to y-1.
    std::vector<int> sums(size_t(width + 1) * size_t(height + 1), 0); // changed pixels above and left
    const auto sum = [&](int x, int y) -> int& { return sums[size_t(y) * size_t(width + 1) + size_t(x)]; };
    for (int y = 0; y < height; ++y) {
        std::vector<char> changed(size_t(width), 0);
        int first = width;
        int last = -1;
        // first and last track the leftmost and rightmost changed pixel of this row, to measure
        // its span.
        if (y >= top && y < bottom) {
            for (int x = 0; x < width; ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    changed[size_t(x)] = 1;
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
            }
        }
        // A shelf board drawn under a new row of items spans the whole width.
        if (last - first + 1 >= width / 2)
            std::fill(changed.begin(), changed.end(), 0);
        int row = 0;
        for (int x = 0; x < width; ++x) {
            row += changed[size_t(x)];
            // Each table entry adds this row's running count to the entry above, which builds the
            // table one row at a time.
            sum(x + 1, y + 1) = sum(x + 1, y) + row;
        }
    }
    // What an item drew is solid; a focus mark that moved off another item changes thin
    // lines only: a pixel counts where the whole square around it changed.
    constexpr int reach = 3;
    std::vector<char> solid(size_t(width) * size_t(height), 0);
    // Pixels within three of the edge have no full square around them and never count as solid.
    for (int y = reach; y + reach < height; ++y) {
        for (int x = reach; x + reach < width; ++x) {
            // Four table lookups count the changed pixels in the 7 by 7 square centred on (x, y);
            // a pixel is solid only when all 49 changed.
            const int changed = sum(x + reach + 1, y + reach + 1) - sum(x - reach, y + reach + 1)
                - sum(x + reach + 1, y - reach) + sum(x - reach, y - reach);
            solid[size_t(y) * size_t(width) + size_t(x)] = changed == (2 * reach + 1) * (2 * reach + 1);
        }
    }
    // Of the solid areas, the largest: the new item, not a scroll bar that came with it.
    QRect largest;
    qint64 largestCount = 0;
    std::vector<int> stack;
    // Each unvisited solid pixel starts a flood fill that clears what it visits, so every solid
    // pixel is counted in one area only.
    for (int start = 0; start < width * height; ++start) {
        if (!solid[size_t(start)])
            continue;
        QRect box;
        qint64 count = 0;
        solid[size_t(start)] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width;
            const int y = at / width;
            box |= QRect(x, y, 1, 1);
            ++count;
            for (const int next : {at - 1, at + 1, at - width, at + width}) {
                // Neighbours off the picture are skipped, as are neighbours that differ from the
                // current pixel in both row and column: stepping left from column 0 or right from
                // the last column would wrap onto another row.
                if (next < 0 || next >= width * height || (next % width != x && next / width != y))
                    continue;
                if (solid[size_t(next)]) {
                    solid[size_t(next)] = 0;
                    stack.push_back(next);
                }
            }
        }
        // The area with the most pixels wins; on a tie the area found first, which is higher up,
        // is kept.
        if (count > largestCount) {
            largestCount = count;
            largest = box;
        }
    }
    // The square test took three pixels off every edge, so the box grows back by three on each
    // side; with no solid area the result is empty.
    return largest.isEmpty() ? largest : largest.adjusted(-reach, -reach, reach, reach);
}

bool RunningVorenda::dismissFirstRunWindows(int timeout, const QStringList& titles)
{
    // The welcome wizard comes last and stays: the quick-start panel is shown and closed
    // again before it. A wait for either one could end before the wizard shows; it would
    // then come up later over whatever the test clicks.
    const QString wizard = exactPattern(titles.mid(0, 1));
    // Only the first title is waited for; the other titles are unmapped only if they happen to be
    // showing.
    if (!QTest::qWaitFor([&] { return !visibleWindows(wizard).isEmpty(); }, timeout)) {
        qWarning("the first-run window \"%s\" did not show within %d ms", qPrintable(titles.value(0)), timeout);
        return false;
    }
    unmapFirstRunWindows(titles);
    return true;
}

bool RunningVorenda::pressUntil(const QString& keys, const std::function<bool()>& done, int timeout,
                                const QString& window)
{
    // Each round optionally focuses `window`, presses `keys` once and gives `done` one second,
    // repeating until `timeout`. A failed focus or key press just starts another round.
    const bool reached = QTest::qWaitFor(
        [&] {
            if (!window.isEmpty() && !xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
                return false;
            return xdotool({QStringLiteral("key"), keys}) && QTest::qWaitFor(done, 1000);
        },
        timeout);
    if (!reached)
        qWarning("%s took no effect within %d ms", qPrintable(keys), timeout);
    return reached;
}

bool RunningVorenda::showCabinetByHotkey(int timeout)
{
    // Presses the hotkey until exactly one cabinet window is visible, in whichever window holds
    // the focus.
    return pressUntil(QStringLiteral("ctrl+F10"), [] { return cabinetWindows().size() == 1; }, timeout);
}

bool RunningVorenda::holdOnClipboard(const QList<QUrl>& uris)
{
    QByteArray list;
    // Each URI is percent-encoded and ends in CR LF, as the text/uri-list type asks.
    for (const QUrl& uri : uris)
        list += uri.toEncoded() + "\r\n";
    return holdOnClipboard(list, QStringLiteral("text/uri-list"));
}

bool RunningVorenda::holdOnClipboard(const QByteArray& data, const QString& mimeType)
{
    // Only one xclip runs at a time; the one that held the clipboard before is ended first.
    if (clipboard && clipboard->state() != QProcess::NotRunning) {
        clipboard->kill();
        clipboard->waitForFinished(5000);
    }
    // The owner is noted before xclip starts, so the wait below can tell xclip's ownership apart
    // from the earlier owner's.
    const xcb_window_t formerOwner = X11Properties::selectionOwner("CLIPBOARD");
    clipboard = std::make_unique<QProcess>();
    useTestEnvironment(*clipboard);
    // With -quiet, xclip stays in the foreground and keeps serving the selection for as long as
    // the process runs; stop() ends it.
    clipboard->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                               QStringLiteral("clipboard"), QStringLiteral("-t"), mimeType,
                                               QStringLiteral("-i")});
    if (!clipboard->waitForStarted()) {
        qWarning("xclip did not start: %s", qPrintable(clipboard->errorString()));
        return false;
    }
    clipboard->write(data);
    // xclip takes the selection only after its input ends, so the write channel must be closed.
    clipboard->closeWriteChannel();
    // Held once xclip has read it all and taken the selection.
    const auto held = [&] {
        const xcb_window_t owner = X11Properties::selectionOwner("CLIPBOARD");
        return owner != XCB_WINDOW_NONE && owner != formerOwner;
    };
    // The wait also ends if xclip exits, but only a new owner other than none counts as success.
    if (!QTest::qWaitFor([&] { return held() || clipboard->state() == QProcess::NotRunning; }, 30000) || !held()) {
        qWarning("xclip did not take the clipboard");
        return false;
    }
    return true;
}

bool RunningVorenda::pasteInto(const QString& window)
{
    // The window is given the focus and xdotool waits for it before Ctrl+V is pressed, so the
    // paste goes to that window.
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        && xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
}

bool RunningVorenda::importBookmarks(const QString& window, const std::function<void(const QString&)>& whileAsked)
{
    // The cabinet menu on the empty shelf: its fifth entry is "Add Items", whose tenth
    // entry is "Browser Bookmarks".
    const auto freeShelf = [&window]() -> std::optional<QPoint> {
        const QRect geometry = windowGeometry(window);
        // A window 100 pixels or less in either direction gives no point, which makes
        // rightClickUntilMenu give up at once.
        if (geometry.width() <= 100 || geometry.height() <= 100) {
            qWarning("cabinet window %s has no usable size", qPrintable(window));
            return std::nullopt;
        }
        // The right-click goes to the horizontal centre, three quarters of the way down the
        // window.
        return QPoint(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    };
    // Each right-click gets up to eight seconds for exactly one menu to open.
    if (!rightClickUntilMenu(freeShelf, [] { return waitForMenus(1, 8000); }))
        return false;
    const auto downs = [](int count) {
        QStringList keys;
        for (int i = 0; i < count; ++i)
            keys << QStringLiteral("Down");
        return keys;
    };
    // The submenu must open as a second menu before the keys for its entries are pressed.
    if (!pressKeys(downs(5) << QStringLiteral("Right")) || !waitForMenus(2))
        return false;
    if (!pressKeys(downs(9) << QStringLiteral("Return")))
        return false;
    // The menus close once the entry is chosen.
    if (!waitForMenus(0))
        return false;

    // The folder question comes up beside the cabinet once the bookmarks are read, on a
    // thread of their own: a large file on a busy machine takes a while.
    QStringList question;
    const bool asked = QTest::qWaitFor(
        [&] {
            // The question is a second window named "Vorenda": the cabinet's own id is removed
            // from the visible ones, and the wait can take up to three minutes.
            question = cabinetWindows();
            question.removeAll(window);
            return !question.isEmpty();
        },
        180000);
    if (!asked) {
        qWarning("no folder question came up");
        return false;
    }
    // A caller may act on the open question, given its window id, before it is answered.
    if (whileAsked)
        whileAsked(question.first());
    // Return answers the question with its default button, after the question window has been
    // given the focus.
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question.first()})
        && pressKeys({QStringLiteral("Return")});
}

QStringList RunningVorenda::logLines()
{
    // The log is read from the Desktop folder of the test home, by a name made of "vorenda_",
    // today's date in YYYY-MM-DD form and ".log".
    return TestEnvironment::logLines(TestEnvironment::instance()->home() + QStringLiteral("/Desktop/vorenda_")
                                     + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".log"));
}

QStringList RunningVorenda::listedIds() const
{
    // The index file at the root of the store lists one Cabinet element per cabinet.
    return cabinetIdsIn(storeFolder + QStringLiteral("Vorenda.dat"));
}

QStringList RunningVorenda::cabinetIdsIn(const QString& path, const QStringList& unreadable)
{
    return attributeValues(path, QStringLiteral("Cabinet"), QStringLiteral("id"), unreadable);
}

QStringList RunningVorenda::attributeValues(const QString& path, const QString& element, const QString& attribute,
                                            const QStringList& unreadable)
{
    // A file that cannot be opened gives `unreadable`, so a caller can tell a missing file from a
    // file with no matching elements.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable;
    QStringList values;
    QXmlStreamReader xml(&file);
    // A parse error makes atEnd() true, so a broken file yields the values read up to the error. A
    // matching element without the attribute adds an empty string.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            values << xml.attributes().value(attribute).toString();
    }
    return values;
}

QString RunningVorenda::dataFile(const QString& id) const
{
    // With the default store, the id "abc" gives <root>/vorenda-store/Data/abc.dat.
    return storeFolder + QStringLiteral("Data/") + id + QStringLiteral(".dat");
}

QByteArray RunningVorenda::rectElement(const char* name, const QRect& rect)
{
    // ("Box", QRect(10, 20, 300, 200)) gives <Box x="10" y="20" width="300" height="200"/>, as
    // Latin-1 bytes ready to put into seeded data.
    return QStringLiteral("<%1 x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>")
        .arg(QLatin1String(name))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toLatin1();
}

bool RunningVorenda::seedCabinet(const QByteArray& id, const QByteArray& settings, const QByteArray& items) const
{
    // Writes the whole file in one go, replacing any earlier content; the file's error is reported
    // when the open or the write falls short.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            return true;
        qWarning("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    };
    // Writes the index naming the one cabinet, then its data file; `settings` and `items` are
    // inserted verbatim, and with no items the Uncategorized element is left out.
    return QDir().mkpath(storeFolder + QStringLiteral("Data"))
        && write(storeFolder + QStringLiteral("Vorenda.dat"),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id=\""
                     + id + "\"/></Cabinets></Root>\n")
        && write(dataFile(QString::fromLatin1(id)),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>" + settings
                     + "</Settings>" + (items.isEmpty() ? QByteArray() : "<Uncategorized>" + items + "</Uncategorized>")
                     + "</Root>\n");
}

QString RunningVorenda::startWithOneCabinet(const TextProbe& probe, const QByteArray& items, const QString& language)
{
    resetToFirstStart();
    // A fixed 32-character id and a window named "Mine" with Ctrl+1 as its show hotkey; any
    // failure, including setting the language, gives an empty string.
    if (!seedCabinet("0123456789abcdef0123456789abcdef", "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>",
                     items)
        || (!language.isEmpty() && !setLanguage(language)))
        return QString();
    return startShowingCabinet(probe);
}

QString RunningVorenda::startShowingCabinet(const TextProbe& probe)
{
    // The probe is set before start(), so start() can pass its variables to the program.
    useTextProbe(&probe);
    if (!start() || !showCabinetByHotkey())
        return QString();
    return waitForCabinet();
}

QList<RunningVorenda::SavedItem> RunningVorenda::itemsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SavedItem> items;
    QString category;
    static const QStringList mediaFacts{QStringLiteral("width"),    QStringLiteral("height"),
                                        QStringLiteral("length"),   QStringLiteral("bitrate"),
                                        QStringLiteral("framerate"), QStringLiteral("samplerate"),
                                        QStringLiteral("bitdepth"), QStringLiteral("channels")};
    QXmlStreamReader xml(&file);
    // Items are kept in the order they appear, and child elements such as tags or target are
    // attached to the most recent Item.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The category lasts until the next Category or Uncategorized element starts: items after
        // an Uncategorized start get an empty category.
        if (xml.name() == QLatin1String("Uncategorized")) {
            category.clear();
        } else if (xml.name() == QLatin1String("Category")) {
            category = xml.attributes().value(QStringLiteral("name")).toString();
        } else if (xml.name() == QLatin1String("Item")) {
            SavedItem item;
            item.category = category;
            item.name = xml.attributes().value(QStringLiteral("name")).toString();
            // A missing or non-numeric type attribute reads as 0.
            item.type = xml.attributes().value(QStringLiteral("type")).toInt();
            items.append(item);
        } else if (!items.isEmpty() && xml.name() == QLatin1String("tags")) {
            // readElementText consumes the element up to its end tag, so its text is not read
            // again as another start element.
            items.last().tags = xml.readElementText();
        }
        else if (!items.isEmpty() && xml.name() == QLatin1String("target"))
            items.last().target = xml.readElementText();
        else if (!items.isEmpty() && xml.name() == QLatin1String("thumbnail"))
            items.last().thumbnail = xml.readElementText();
        else if (!items.isEmpty() && xml.name() == QLatin1String("popularity"))
            items.last().popularity = xml.readElementText();
        else if (!items.isEmpty() && mediaFacts.contains(xml.name().toString()))
            items.last().facts.insert(xml.name().toString(), xml.readElementText());
    }
    return items;
}

QList<RunningVorenda::SavedItem> RunningVorenda::savedItems() const
{
    const QStringList files =
        QDir(storeFolder + QStringLiteral("Data")).entryList({QStringLiteral("*.dat")}, QDir::Files);
    // Exactly one data file is required; none or several give an empty list, just as a store with
    // no items does.
    if (files.size() != 1)
        return {};
    return itemsOf(storeFolder + QStringLiteral("Data/") + files.first());
}

QString RunningVorenda::thumbnailPath(const QString& target) const
{
    // The cache file's name is getHash of the target followed by a dot.
    return storeFolder + QStringLiteral("Cache/") + getHash(target) + QLatin1Char('.');
}

QImage RunningVorenda::cachedThumbnail(const QString& target) const
{
    const QString path = thumbnailPath(target);
    QFile file(path);
    // Decoding happens only when the file starts with the eight bytes every PNG file begins with;
    // otherwise a null image is returned.
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return QImage();
    return QImage(path);
}

bool RunningVorenda::saveScreenshot(const QImage& image, const QString& name)
{
    const QString shots = QStringLiteral(VORENDA_SOURCE_DIR "/build/screenshots");
    // QImage picks the file format from the suffix of `name`; the folder is made first when it
    // does not exist.
    return QDir().mkpath(shots) && image.save(shots + QLatin1Char('/') + name);
}
