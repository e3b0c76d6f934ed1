#include "HostileImages.h"
#include "RootOnlyTemporaryFolder.h"
#include "RunningVorenda.h"
#include "StoreListing.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files opened in a few folder trees from the moment it was made on, whoever opened
// them: the test itself opens none, so what it sees is the program's doing.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QStringList& roots)
        : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& root : roots) {
            watch(root);
            QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (folders.hasNext())
                watch(folders.next());
        }
    }
    ~FileOpenWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    bool isWatching() const { return fd >= 0 && !folders.isEmpty(); }

    // The files opened or read since the last call (folders listed do not count).
    QStringList opened()
    {
        QStringList files;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (length <= 0)
                return files;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if ((event->mask & IN_ISDIR) || event->len == 0)
                    continue;
                const QString path = folders.value(event->wd) + QLatin1Char('/') + QFile::decodeName(event->name);
                if (!files.contains(path))
                    files << path;
            }
        }
    }

private:
    void watch(const QString& folder)
    {
        const int wd = ::inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
        if (wd >= 0)
            folders.insert(wd, folder);
    }

    int fd = -1;
    QHash<int, QString> folders;
};

} // namespace

// A user's own hicolor theme holds red squares for every icon a message box or a
// question looks up. Every window a process of the program can show before its cabinets
// (a second start's messages, whatever kept it from the running program, and the
// program's own questions about its store) comes up without opening any file of that
// theme, and ends the orderly way on SIGTERM.
class TestOwnWindowsAndUserIconsX11 : public QObject
{
    Q_OBJECT

public:
    enum Situation {
        RunningProgramStopped,
        RequestSocketRemoved,
        LockHeldSocketPathTooLong,
        NoPrivateLockFolder,
        StoreFolderNotThere,
        StoreInUseElsewhere,
        StoreCannotBeLocked,
    };
    Q_ENUM(Situation)
    // How the cursor theme is named to the program.
    enum ThemeRoute {
        ThemeByName,         // XCURSOR_THEME, a plain name
        ThemeClimbingOut,    // XCURSOR_THEME, a name that climbs out of every folder
        ResourceClimbingOut, // the display's Xcursor.theme resource, climbing out
        InheritsClimbingOut, // a plain name whose index.theme inherits one climbing out
    };
    Q_ENUM(ThemeRoute)

private slots:
    void initTestCase();
    void cleanup();
    void windowShowsNoIconOfTheUserAndEndsOnSigterm_data();
    void windowShowsNoIconOfTheUserAndEndsOnSigterm();
    void secondStartWaitingForTheAnswerEndsOnSignal_data();
    void secondStartWaitingForTheAnswerEndsOnSignal();
    void cursorsOfTheUsersThemesAreNotRead_data();
    void cursorsOfTheUsersThemesAreNotRead();
    void cursorThemeOfTheDesktopSettingsIsChecked_data();
    void cursorThemeOfTheDesktopSettingsIsChecked();

private:
    // The user's own theme folders: where the XDG data folder and the home folder keep
    // themes, and the data folder's usual place, which the test's XDG_DATA_HOME moves.
    static QStringList userThemes()
    {
        const QString home = TestEnvironment::instance()->home();
        return {qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/icons/hicolor"),
                home + QStringLiteral("/.local/share/icons/hicolor"), home + QStringLiteral("/.icons/hicolor")};
    }
    static QString runtimeFolder() { return TestEnvironment::instance()->runtimeFolder(); }
    // Holds the single-instance lock in `folder`, as a running program does; -1 on failure.
    static int holdInstanceLock(const QString& folder);
    // The shown window with a text that holds `fragment`; null when none shows within `timeout` ms.
    TextProbe::Window waitForText(const QString& fragment, int timeout) const;
    // Whether the process `pid` shows a window titled "Vorenda".
    static bool showsWindow(qint64 pid);
    // Whether the process `pid` has a handler for `signal`, from the caught-signals mask in its status.
    static bool catches(qint64 pid, int signal);
    // Starts the program afresh, waits until it listens for later starts, shows its cabinet
    // and its helpers ended, and stops it.
    bool startAndStopTheProgram();
    // Sets the display's Xcursor.theme resource as xrdb does; an empty name removes the
    // display's resources.
    static bool setCursorResource(const QString& theme);
    // The folders where the user keeps cursor themes of their own.
    static QStringList usersCursorFolders()
    {
        return {TestEnvironment::instance()->home() + QStringLiteral("/.icons"),
                qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/icons")};
    }
    // Writes a cursor theme `theme` of the user's in each of those folders, with a file
    // for every cursor the program may show; the theme folders, none on failure.
    static QStringList writeUsersCursorTheme(const QString& theme);

    RunningVorenda first;
    TextProbe probe;
    int heldLock = -1;
    QString storeLockFile;
    int heldStoreLock = -1;
    // How long a start may take on a busy machine with the sanitizers' work, a second
    // start's ten seconds of waiting for an answer among it.
    static constexpr int patience = 90000;
};

void TestOwnWindowsAndUserIconsX11::initTestCase()
{
    // Every size and kind of message a box or question looks up, a red square each.
    QImage red(128, 128, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QStringList names{QStringLiteral("dialog-warning"), QStringLiteral("dialog-information"),
                            QStringLiteral("dialog-question"), QStringLiteral("dialog-error")};
    const QList<int> sizes{16, 22, 24, 32, 48, 64, 128};
    for (const QString& theme : userThemes()) {
        QByteArray description = "[Icon Theme]\nName=Hicolor\nDirectories=";
        QByteArray sections;
        for (int size : sizes) {
            const QByteArray folder = QByteArray::number(size) + 'x' + QByteArray::number(size) + "/status";
            description += folder + ',';
            sections += "\n[" + folder + "]\nSize=" + QByteArray::number(size) + "\nContext=Status\nType=Threshold\n";
            QVERIFY(QDir().mkpath(theme + QLatin1Char('/') + QString::fromLatin1(folder)));
            for (const QString& name : names)
                QVERIFY(red.scaled(size, size).save(theme + QLatin1Char('/') + QString::fromLatin1(folder)
                                                    + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
        description += "scalable/status\n";
        sections += "\n[scalable/status]\nSize=48\nMinSize=1\nMaxSize=512\nContext=Status\nType=Scalable\n";
        QVERIFY(QDir().mkpath(theme + QStringLiteral("/scalable/status")));
        for (const QString& name : names)
            QVERIFY(HostileImages::write(theme + QStringLiteral("/scalable/status/") + name + QStringLiteral(".svg"),
                                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
                                         "<rect width=\"48\" height=\"48\" fill=\"red\"/></svg>"));
        QVERIFY(HostileImages::write(theme + QStringLiteral("/index.theme"), description + sections));
    }
    QVERIFY(first.configure());
}

void TestOwnWindowsAndUserIconsX11::cleanup()
{
    first.resume();
    first.stop();
    if (heldLock >= 0)
        ::close(heldLock);
    heldLock = -1;
    if (heldStoreLock >= 0)
        ::close(heldStoreLock);
    heldStoreLock = -1;
    if (!storeLockFile.isEmpty())
        QDir(storeLockFile).exists() ? QDir(storeLockFile).removeRecursively() : QFile::remove(storeLockFile);
    storeLockFile.clear();
    QVERIFY(first.configure());
}

int TestOwnWindowsAndUserIconsX11::holdInstanceLock(const QString& folder)
{
    const QString path = folder + QStringLiteral("/vorenda.mutex");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TextProbe::Window TestOwnWindowsAndUserIconsX11::waitForText(const QString& fragment, int timeout) const
{
    TextProbe::Window found;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            for (const TextProbe::Window& window : probe.windows())
                for (const QString& name : window.names())
                    if (name.contains(fragment)) {
                        found = window;
                        return true;
                    }
            return false;
        },
        timeout);
    return found;
}

bool TestOwnWindowsAndUserIconsX11::showsWindow(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                             QStringLiteral("^Vorenda$")});
    return search.waitForFinished(30000) && !search.readAllStandardOutput().trimmed().isEmpty();
}

bool TestOwnWindowsAndUserIconsX11::catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (quint64(1) << (signal - 1))) != 0;
    return false;
}

bool TestOwnWindowsAndUserIconsX11::startAndStopTheProgram()
{
    const QString socket = runtimeFolder() + QStringLiteral("/vorenda.show");
    QFile::remove(socket);
    // A first start, whatever the one before saved: its cabinet shows by itself.
    first.resetToFirstStart();
    return first.start() && !RunningVorenda::waitForCabinet(patience).isEmpty()
        && QTest::qWaitFor([&socket] { return QFileInfo::exists(socket); }, patience) && first.waitForHelpersToEnd()
        && first.pause();
}

void TestOwnWindowsAndUserIconsX11::windowShowsNoIconOfTheUserAndEndsOnSigterm_data()
{
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("exitCode");
    // A second start: its request is not taken, so it says so and fails.
    QTest::newRow("second start: the running program stopped")
        << RunningProgramStopped << "did not answer when it was asked" << 1;
    QTest::newRow("second start: the running program's request socket removed")
        << RequestSocketRemoved << "did not answer when it was asked" << 1;
    QTest::newRow("second start: the socket's path too long") << LockHeldSocketPathTooLong
                                                              << "this start cannot reach it at" << 1;
    // Nor is there a folder for the plug-ins the probe comes with: only its window is seen.
    QTest::newRow("any start: no private folder for the lock") << NoPrivateLockFolder << QString() << 1;
    // The program's own questions before its cabinets: ended by SIGTERM, not refused.
    QTest::newRow("the store folder is not there") << StoreFolderNotThere << "is not there" << 0;
    QTest::newRow("the store is in use on another computer") << StoreInUseElsewhere << "is in use by Vorenda" << 0;
    QTest::newRow("the store cannot be locked") << StoreCannotBeLocked << "cannot lock the Store Folder" << 0;
}

void TestOwnWindowsAndUserIconsX11::windowShowsNoIconOfTheUserAndEndsOnSigterm()
{
    QFETCH(Situation, situation);
    QFETCH(QString, told);
    QFETCH(int, exitCode);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    const QString socket = runtimeFolder() + QStringLiteral("/vorenda.show");
    switch (situation) {
    case RunningProgramStopped:
        QVERIFY(startAndStopTheProgram());
        break;
    case RequestSocketRemoved:
        // Stopped too, so that nothing it might read meanwhile counts against the start.
        QVERIFY(startAndStopTheProgram());
        QVERIFY(QFile::remove(socket));
        break;
    case LockHeldSocketPathTooLong: {
        // The lock file is reached, the socket beside it is not: its path is longer than
        // a socket's address holds.
        const QString deep = TestEnvironment::instance()->root() + QStringLiteral("/runtime-")
            + QString(120, QLatin1Char('r'));
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), deep);
        heldLock = holdInstanceLock(deep);
        QVERIFY(heldLock >= 0);
        break;
    }
    case NoPrivateLockFolder: {
        // The runtime folder open to all, the shared fallback another account's, and no
        // cache folder to be made.
        const QString open = TestEnvironment::instance()->root() + QStringLiteral("/open-runtime");
        const QString temp = TestEnvironment::instance()->root() + QStringLiteral("/open-tmp");
        QVERIFY(QDir().mkpath(open));
        QVERIFY(QDir().mkpath(temp + QStringLiteral("/vorenda-%1").arg(::getuid())));
        QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(temp + QStringLiteral("/vorenda-%1").arg(::getuid())).constData(), 0777)
                == 0);
        const QString notAFolder = TestEnvironment::instance()->root() + QStringLiteral("/cache-is-a-file");
        QVERIFY(HostileImages::write(notAFolder, "not a folder"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), open);
        environment.insert(QStringLiteral("TMPDIR"), temp);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), notAFolder);
        break;
    }
    case StoreFolderNotThere:
        QVERIFY(QDir(first.store()).removeRecursively());
        break;
    case StoreInUseElsewhere:
    case StoreCannotBeLocked:
        QVERIFY(QDir(first.store()).removeRecursively());
        QVERIFY(writeStoreListing(first.store(), QStringLiteral("0123456789abcdef0123456789abcdef")));
        storeLockFile = first.store() + QStringLiteral(".vorenda.lock");
        if (situation == StoreCannotBeLocked) {
            QVERIFY(QDir().mkpath(storeLockFile));
            break;
        }
        QVERIFY(HostileImages::write(storeLockFile, "4242\nvorenda\nfar-away-host\n"));
        heldStoreLock = ::open(QFile::encodeName(storeLockFile).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(heldStoreLock >= 0);
        QCOMPARE(::flock(heldStoreLock, LOCK_EX | LOCK_NB), 0);
        break;
    }

    FileOpenWatch watch(userThemes());
    QVERIFY(watch.isWatching());
    probe.forget();
    probe.addTo(environment);
    QProcess shown;
    shown.setProcessEnvironment(environment);
    shown.setProcessChannelMode(QProcess::ForwardedChannels);
    shown.start(QStringLiteral(VORENDA_BIN_DIR "/vorenda"), QStringList());
    QVERIFY(shown.waitForStarted());
    if (told.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&shown] { return showsWindow(shown.processId()); }, patience));
    } else {
        const TextProbe::Window window = waitForText(told, patience);
        QVERIFY2(!window.isNull(), qPrintable(told));
        QCOMPARE(window.title(), QStringLiteral("Vorenda"));
    }
    const QStringList opened = watch.opened();
    // The box and its icon are made before the window shows.
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char('\n'))));

    QVERIFY(shown.state() == QProcess::Running);
    ::kill(pid_t(shown.processId()), SIGTERM);
    const bool ended = shown.waitForFinished(patience);
    if (!ended)
        shown.kill();
    QVERIFY2(ended, "the window's process still runs after SIGTERM");
    QCOMPARE(shown.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shown.exitCode(), exitCode);
    QVERIFY2(watch.opened().isEmpty(), "a file of the user's theme was opened on the way out");
}

void TestOwnWindowsAndUserIconsX11::secondStartWaitingForTheAnswerEndsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, a logout") << int(SIGTERM);
    QTest::newRow("SIGHUP, its terminal closed") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C in its terminal") << int(SIGINT);
}

// A second start waits a while for the running program's answer: a signal meanwhile ends
// it the orderly way, with no message coming after it that nobody can end.
void TestOwnWindowsAndUserIconsX11::secondStartWaitingForTheAnswerEndsOnSignal()
{
    QFETCH(int, signal);
    QVERIFY(startAndStopTheProgram());
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(VORENDA_BIN_DIR "/vorenda"), QStringList());
    QVERIFY(second.waitForStarted());
    // Before main catches it, the signal would end the process outright.
    QVERIFY(QTest::qWaitFor([&] { return catches(second.processId(), signal); }, patience));
    ::kill(pid_t(second.processId()), signal);
    const bool ended = second.waitForFinished(patience);
    if (!ended)
        second.kill();
    QVERIFY2(ended, "the second start still runs after the signal");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
}

void TestOwnWindowsAndUserIconsX11::cursorsOfTheUsersThemesAreNotRead_data()
{
    QTest::addColumn<ThemeRoute>("route");
    QTest::addColumn<bool>("pathGiven");
    QTest::newRow("the cursor library's own folders") << ThemeByName << false;
    QTest::newRow("the user's folders named in XCURSOR_PATH") << ThemeByName << true;
    QTest::newRow("XCURSOR_THEME climbing out of the system's folders") << ThemeClimbingOut << false;
    QTest::newRow("the Xcursor.theme resource climbing out") << ResourceClimbingOut << false;
    QTest::newRow("a system theme's index.theme inheriting a name that climbs out") << InheritsClimbingOut << true;
}

// The user chose a cursor theme of their own: the program's windows show the pointer
// over their faces and edges without reading a file of it (the X cursor library would
// decode it in the program). Where the theme is named so that the library would climb
// out of the system's folders to it, a plain X client with the same settings does read
// it: the watch sees what the program would have done.
void TestOwnWindowsAndUserIconsX11::cursorsOfTheUsersThemesAreNotRead()
{
    QFETCH(ThemeRoute, route);
    QFETCH(bool, pathGiven);
    const QString theme = QStringLiteral("vorenda-users-cursors");
    const QStringList folders = usersCursorFolders();
    const QStringList themes = writeUsersCursorTheme(theme);
    QVERIFY(!themes.isEmpty());
    // From any folder the library was given, up to "/" and down to the user's theme.
    const QString climbing = QStringLiteral("../").repeated(40) + themes.first().mid(1);
    // A theme in a folder only root can change, which inherits the climbing name.
    RootOnlyTemporaryFolder systemFolder;
    QString themeName = route == ThemeByName ? theme : climbing;
    QString cursorPath =
        pathGiven ? folders.join(QLatin1Char(':')) + QStringLiteral(":/usr/share/icons") : QString();
    if (route == InheritsClimbingOut) {
        if (!systemFolder.isValid())
            QSKIP(qPrintable(systemFolder.reason()));
        themeName = QStringLiteral("vorenda-system-cursors");
        QVERIFY(QDir().mkpath(systemFolder.filePath(themeName)));
        QVERIFY(HostileImages::write(systemFolder.filePath(themeName + QStringLiteral("/index.theme")),
                                     "[Icon Theme]\nName=System\nInherits=" + QFile::encodeName(climbing) + "\n"));
        cursorPath = systemFolder.path() + QStringLiteral(":/usr/share/icons");
    }
    first.resetToFirstStart();
    if (route == ResourceClimbingOut)
        QVERIFY(setCursorResource(themeName));
    else
        first.setEnvironment(QStringLiteral("XCURSOR_THEME"), themeName);
    first.setEnvironment(QStringLiteral("XCURSOR_PATH"), cursorPath);
    const auto plain = qScopeGuard([this] {
        first.setEnvironment(QStringLiteral("XCURSOR_THEME"), QString());
        first.setEnvironment(QStringLiteral("XCURSOR_PATH"), QString());
        first.useTextProbe(nullptr);
        setCursorResource(QString());
    });
    FileOpenWatch watch(themes);
    QVERIFY(watch.isWatching());
    probe.forget();
    first.useTextProbe(&probe);
    QVERIFY(first.start());
    const QString cabinet = RunningVorenda::waitForCabinet(patience);
    QVERIFY(!cabinet.isEmpty());
    // The first run's windows could cover it; a docked one slides in first.
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QRect area = RunningVorenda::waitForPlacedWindow(probe, cabinet, patience);
    QVERIFY(!area.isEmpty());
    // Over its face, its shelves and each edge and corner, where it resizes.
    for (const QPoint& point : {area.center(), area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(),
                                QPoint(area.left() + 2, area.center().y()), QPoint(area.right() - 2, area.center().y()),
                                QPoint(area.center().x(), area.top() + 2), QPoint(area.center().x(), area.bottom() - 2),
                                QPoint(area.center().x(), area.top() + 40), area.center()})
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                                         QString::number(point.y())}));
    // Its menu shows once the program took every move before the click.
    QVERIFY(RunningVorenda::rightClickUntilMenu(
        [&cabinet] { return std::optional<QPoint>(RunningVorenda::windowGeometry(cabinet).center()); },
        [] { return RunningVorenda::waitForMenus(1, 10000); }));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    const QStringList opened = watch.opened();
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char('\n'))));
    if (route == ThemeByName)
        return;

    // The same settings in a plain X client: the library climbs out and opens the user's cursor.
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XCURSOR_THEME"));
    if (route != ResourceClimbingOut)
        environment.insert(QStringLiteral("XCURSOR_THEME"), themeName);
    environment.insert(QStringLiteral("XCURSOR_PATH"), cursorPath.isEmpty() ? QStringLiteral("/usr/share/icons")
                                                                             : cursorPath);
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral("xsetroot"), {QStringLiteral("-cursor_name"), QStringLiteral("left_ptr")});
    QVERIFY(client.waitForFinished(patience));
    const QStringList read = watch.opened();
    QVERIFY2(read.contains(themes.first() + QStringLiteral("/cursors/left_ptr")),
             qPrintable(read.join(QLatin1Char('\n'))));
}

QStringList TestOwnWindowsAndUserIconsX11::writeUsersCursorTheme(const QString& theme)
{
    QStringList themes;
    for (const QString& folder : usersCursorFolders()) {
        const QString themeFolder = folder + QLatin1Char('/') + theme;
        if (!QDir().mkpath(themeFolder + QStringLiteral("/cursors"))
            || !HostileImages::write(themeFolder + QStringLiteral("/index.theme"), "[Icon Theme]\nName=Users\n"))
            return {};
        // Not a cursor at all: only whether a file is opened counts.
        for (const char* name : {"left_ptr", "default", "arrow", "top_left_arrow", "pointer", "hand1", "hand2",
                                 "pointing_hand", "xterm", "text", "ibeam", "sb_h_double_arrow", "sb_v_double_arrow",
                                 "size_hor", "size_ver", "size_bdiag", "size_fdiag", "fleur", "size_all", "watch",
                                 "wait", "left_ptr_watch", "half-busy", "progress", "forbidden", "not-allowed",
                                 "openhand", "closedhand", "split_h", "split_v", "cross", "crosshair",
                                 "question_arrow", "dnd-move", "move", "dnd-copy", "copy", "dnd-link", "link",
                                 "dnd-none", "dnd-no-drop", "no-drop"}) {
            if (!HostileImages::write(themeFolder + QStringLiteral("/cursors/") + QLatin1String(name), "Xcur"))
                return {};
        }
        themes << themeFolder;
    }
    return themes;
}

void TestOwnWindowsAndUserIconsX11::cursorThemeOfTheDesktopSettingsIsChecked_data()
{
    QTest::addColumn<bool>("climbsAtStart");
    QTest::addColumn<bool>("climbsLater");
    QTest::newRow("a name climbing out, served from the start") << true << false;
    QTest::newRow("a plain name, changed to one climbing out while the program runs") << false << true;
}

// A settings daemon serves the desktop's cursor theme (XSETTINGS Gtk/CursorThemeName),
// which Qt hands to the X cursor library where a cursor is not in the theme it has, as
// the ones of a drag are not, and again whenever it changes. A name that climbs out of
// the system's folders to the user's theme is refused, at the start and later alike:
// while the program shows an item's drag, no file of that theme is opened.
void TestOwnWindowsAndUserIconsX11::cursorThemeOfTheDesktopSettingsIsChecked()
{
    QFETCH(bool, climbsAtStart);
    QFETCH(bool, climbsLater);
    const QStringList themes = writeUsersCursorTheme(QStringLiteral("vorenda-desktops-cursors"));
    QVERIFY(!themes.isEmpty());
    // The only folder the library is given holds no theme: no cursor of a drag is found
    // before the desktop's theme is asked for.
    RootOnlyTemporaryFolder systemFolder;
    if (!systemFolder.isValid())
        QSKIP(qPrintable(systemFolder.reason()));
    const QByteArray climbing = QFile::encodeName(QStringLiteral("../").repeated(40) + themes.first().mid(1));

    QTemporaryDir settingsFolder;
    QVERIFY(settingsFolder.isValid());
    const QString settingsFile = settingsFolder.filePath(QStringLiteral("xsettingsd.conf"));
    const auto serve = [&settingsFile](const QByteArray& theme) {
        return HostileImages::write(settingsFile, "Gtk/CursorThemeName \"" + theme + "\"\n");
    };
    QVERIFY(serve(climbsAtStart ? climbing : QByteArray("vorenda-plain-theme")));
    QProcess daemon;
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    daemon.start(QStringLiteral("xsettingsd"), {QStringLiteral("-c"), settingsFile});
    QVERIFY2(daemon.waitForStarted(), "xsettingsd (Debian: xsettingsd) is needed");
    const auto ended = qScopeGuard([&daemon] {
        daemon.terminate();
        daemon.waitForFinished();
    });
    QByteArray said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            said += daemon.readAll();
            return said.contains("Took ownership of selection");
        },
        patience));
    // "Created window 0x200001 on screen 0 ...": the window that holds the settings.
    const QByteArray window = said.mid(said.indexOf("Created window ") + 15).split(' ').value(0);
    QVERIFY(window.startsWith("0x"));

    const QString errors = settingsFolder.filePath(QStringLiteral("errors.txt"));
    first.resetToFirstStart();
    first.setStandardErrorFile(errors);
    first.setEnvironment(QStringLiteral("XCURSOR_PATH"), systemFolder.path());
    const auto plain = qScopeGuard([this] {
        first.setEnvironment(QStringLiteral("XCURSOR_PATH"), QString());
        first.setStandardErrorFile(QString());
        first.useTextProbe(nullptr);
    });
    FileOpenWatch watch(themes);
    QVERIFY(watch.isWatching());
    probe.forget();
    first.useTextProbe(&probe);
    QVERIFY(first.start());
    const QString cabinet = RunningVorenda::waitForCabinet(patience);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    const QRect area = RunningVorenda::waitForPlacedWindow(probe, cabinet, patience);
    QVERIFY(!area.isEmpty());
    const QImage before = RunningVorenda::grabScreen(area);
    const QString file = settingsFolder.filePath(QStringLiteral("notes.txt"));
    QVERIFY(HostileImages::write(file, "notes\n"));
    QVERIFY(first.holdOnClipboard({QUrl::fromLocalFile(file)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    const QRect item = first.waitForNewItems(area, before);
    QVERIFY(!item.isEmpty());

    if (climbsLater) {
        const auto served = [&window] {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromLatin1(window),
                                                  QStringLiteral("_XSETTINGS_SETTINGS")});
            return xprop.waitForFinished(patience) ? xprop.readAllStandardOutput() : QByteArray();
        };
        const QByteArray plainOne = served();
        QVERIFY(serve(climbing));
        QVERIFY(::kill(pid_t(daemon.processId()), SIGHUP) == 0);
        // Once the X server holds it, the program is told before any later pointer move.
        QVERIFY(QTest::qWaitFor([&] { return served() != plainOne; }, patience));
    }

    // An item dragged over its cabinet: the pointer takes a drag's cursor.
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display);
    const auto closed = qScopeGuard([display] { XCloseDisplay(display); });
    int eventBase = 0;
    int errorBase = 0;
    QVERIFY(XFixesQueryExtension(display, &eventBase, &errorBase));
    const auto cursorSerial = [display] {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        const unsigned long serial = image ? image->cursor_serial : 0;
        XFree(image);
        return serial;
    };
    const QPoint from = item.center();
    const QPoint to(area.center().x(), area.y() + area.height() * 3 / 4);
    const auto pointer = [](const QStringList& arguments) { return RunningVorenda::xdotool(arguments); };
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
    const unsigned long hovering = cursorSerial();
    QVERIFY(pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    // Never left held for the next row.
    auto released = qScopeGuard([&pointer] { pointer({QStringLiteral("mouseup"), QStringLiteral("1")}); });
    int step = 0;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     // Moved on and back, until the program took the drag.
                     const QPoint at = from + (to - from) * (++step % 12) / 12;
                     return pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())})
                         && cursorSerial() != hovering;
                 },
                 patience),
             "the pointer never took a drag's cursor");
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
    // Judged where Qt hands the name over; the user's files would be opened there first.
    const QByteArray refused = "cursor theme \"" + climbing.toPercentEncoding("/.~_-") + "\" from the desktop";
    const auto readErrors = [&errors] {
        QFile file(errors);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QStringList opened;
    QVERIFY(QTest::qWaitFor(
        [&] {
            opened += watch.opened();
            return !opened.isEmpty() || readErrors().contains(refused);
        },
        patience));
    released.dismiss();
    QVERIFY(pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    opened += watch.opened();
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char('\n'))));
    QVERIFY2(readErrors().contains(refused), readErrors().constData());
}

bool TestOwnWindowsAndUserIconsX11::setCursorResource(const QString& theme)
{
    QProcess xrdb;
    if (theme.isEmpty()) {
        xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
    } else {
        xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
        xrdb.write(QStringLiteral("Xcursor.theme: %1\n").arg(theme).toUtf8());
        xrdb.closeWriteChannel();
    }
    return xrdb.waitForFinished(patience) && xrdb.exitStatus() == QProcess::NormalExit && xrdb.exitCode() == 0;
}

VORENDA_TEST_MAIN(TestOwnWindowsAndUserIconsX11)
#include "tst_ownwindowsandusericons_x11.moc"
