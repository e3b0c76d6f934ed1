#include "LockHolderRecord.h"
#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "StoreListing.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QSysInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

// Two sessions that share one store folder (a network home on two machines, a store in
// a shared folder): while one program runs on it, a second one writes nothing into it
// and tells the user where it is in use.
class TestSharedStoreX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondSessionWritesNothingIntoAHeldStore();
    void lockOfAnotherHostIsNamed();
    void storeThroughFuseWithoutLockForwarding_data();
    void storeThroughFuseWithoutLockForwarding();
    void storeThatCannotBeLockedIsAskedAboutFirst();
    void sessionThatSleptPastItsWatchIsToldAndWritesNoMore();
    void watchOfAnotherComputerCanBeStopped();

private:
    // Every file below the store, hidden ones too, with a digest of its bytes.
    QMap<QString, QByteArray> storeContents() const;
    // The store's files that differ from `before`, are new or are gone.
    QStringList changedFiles(const QMap<QString, QByteArray>& before) const;
    // A home of its own for another session, whose settings point at the same store
    // (reached at `store`, when given).
    void prepareSecondHome(RunningVorenda& second, const QString& store = QString()) const;
    // Waits for the message that the store is in use on `host`, then presses its OK.
    // Then waits for `vorenda` to end by itself.
    static bool answerHeldStore(RunningVorenda& vorenda, const TextProbe& probe, const QString& host);
    QString lockFile() const { return first.store() + QStringLiteral(".vorenda.lock"); }
    // Mounts the store at `at` through bindfs, which grants every flock (as a network
    // file system without a lock manager does); `mount` runs it. Empty when mounted,
    // else why not.
    QString mountThroughFuse(QProcess& mount, const QString& at) const;
    static void unmountFuse(QProcess& mount, const QString& at);
    // Makes `vorenda`'s next starts run under the computer name `host`.
    static bool runOnComputer(RunningVorenda& vorenda, const QString& host);
    // The record in the lock file.
    LockHolderRecord lockRecord() const;
    // storeContents() but for the lock file and the names a FUSE mount keeps for lock
    // files removed while open.
    QMap<QString, QByteArray> storeBesideItsLock() const;
    // The entries of storeBesideItsLock() that differ from `before`, are new or are gone.
    QString changedBesideItsLock(const QMap<QString, QByteArray>& before) const;
    // The lines of the log's `lines` since the program's last start.
    static QStringList lastRun(const QStringList& lines);
    // The saves into the store that the log's `lines` tell as done since the last start.
    static int savesDone(const QStringList& lines);
    // Whether the log's `lines` end a save into the store begun, not yet done or refused.
    static bool saveUnderWay(const QStringList& lines);

    RunningVorenda first;
    TextProbe probe;
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
};

void TestSharedStoreX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(first.configure(true));
}

void TestSharedStoreX11::init()
{
    QDir(first.store()).removeRecursively();
    QVERIFY(QDir().mkpath(first.store() + QStringLiteral("Data")));
    QFile list(first.store() + QStringLiteral("Vorenda.dat"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id=\""
               + id.toLatin1() + "\"/></Cabinets></Root>\n");
    list.close();
    QFile cabinet(first.dataFile(id));
    QVERIFY(cabinet.open(QIODevice::WriteOnly));
    cabinet.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                  "<Window name=\"Shared\"/></Settings><Uncategorized><Item name=\"One\" type=\"0\">"
                  "<target>/tmp/one</target></Item></Uncategorized></Root>\n");
}

void TestSharedStoreX11::cleanup()
{
    first.stop();
}

QStringList TestSharedStoreX11::changedFiles(const QMap<QString, QByteArray>& before) const
{
    const QMap<QString, QByteArray> now = storeContents();
    QStringList changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!now.contains(it.key()))
            changed << it.key() + QStringLiteral(" (gone)");
    return changed;
}

QMap<QString, QByteArray> TestSharedStoreX11::storeContents() const
{
    return ::storeContents(first.store());
}

void TestSharedStoreX11::prepareSecondHome(RunningVorenda& second, const QString& store) const
{
    const QString root = TestEnvironment::instance()->root() + QStringLiteral("/second");
    QDir(root).removeRecursively();
    for (const char* folder : {"home/Desktop", "config/Vorenda", "data", "cache", "runtime"})
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/runtime"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    second.setEnvironment(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    second.setEnvironment(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    second.setEnvironment(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    second.setEnvironment(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    // Another runtime folder: another session, whose single-instance lock is its own.
    second.setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    QSettings settings(root + QStringLiteral("/config/Vorenda/Vorenda.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Main/StoreFolder"), store.isEmpty() ? first.store() : store);
    settings.setValue(QStringLiteral("Main/VerCheckUrl"), QStringLiteral("http://127.0.0.1:1/vorenda-%1-%2.xml"));
    settings.setValue(QStringLiteral("Main/EnableLog"), true);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

bool TestSharedStoreX11::answerHeldStore(RunningVorenda& vorenda, const TextProbe& probe, const QString& host)
{
    // The probe may see the box before its text is set: the text is waited for too.
    const QString said = QStringLiteral("is in use by Vorenda on the computer \"%1\"").arg(host);
    TextProbe::Window message;
    const bool told = QTest::qWaitFor(
        [&] {
            for (const TextProbe::Window& window : probe.windows()) {
                const QStringList names = window.names();
                if (names.contains(QStringLiteral("OK"))) {
                    message = window;
                    if (names.join(QLatin1Char('\n')).contains(said))
                        return true;
                }
            }
            return false;
        },
        60000);
    if (!told && message.isNull()) {
        qWarning("no message came up");
        return false;
    }
    const QString text = message.names().join(QLatin1Char('\n'));
    if (!text.contains(said) || !text.contains(QStringLiteral("vorenda-store"))) {
        qWarning("the message does not say where the store is in use: %s", qPrintable(text));
        return false;
    }
    // Pressed until the program has ended: a message that was still being placed may
    // miss the first click.
    const bool ended = QTest::qWaitFor(
        [&] {
            const TextProbe::Window shown = probe.window(QString(), QStringLiteral("OK"));
            if (!shown.isNull())
                RunningVorenda::clickAt(shown.rectOf(QStringLiteral("OK")).center());
            return QTest::qWaitFor([&] { return vorenda.peakResidentBytes() < 0; }, 1000);
        },
        60000);
    return ended && vorenda.waitForExit();
}

void TestSharedStoreX11::secondSessionWritesNothingIntoAHeldStore()
{
    QVERIFY(first.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(QFile::exists(lockFile()));
    // The holder may still save what it showed; held still, only the second can write.
    QVERIFY(first.pause());
    const QMap<QString, QByteArray> before = storeContents();

    RunningVorenda second;
    prepareSecondHome(second);
    second.useTextProbe(&probe);
    QVERIFY(second.start());
    QVERIFY(answerHeldStore(second, probe, QSysInfo::machineHostName()));
    QVERIFY2(storeContents() == before, qPrintable(changedFiles(before).join(QStringLiteral(", "))));
    QVERIFY(first.resume());
    QVERIFY(first.peakResidentBytes() > 0); // the first runs on

    // Its holder killed, the lock is stale: the other session takes the store over.
    first.stop();
    QVERIFY(QFile::exists(lockFile()));
    QVERIFY(second.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(second.terminate());
    QVERIFY(!QFile::exists(lockFile()));
    QCOMPARE(RunningVorenda::itemsOf(first.dataFile(id)).size(), 1);
}

// A holder on another host is named by its lock file.
void TestSharedStoreX11::lockOfAnotherHostIsNamed()
{
    QFile lock(lockFile());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nvorenda\nfar-away-host\n");
    lock.close();
    // Held as a network file system's lock service holds it for a program elsewhere.
    const int held = ::open(QFile::encodeName(lockFile()).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    const QMap<QString, QByteArray> before = storeContents();

    first.useTextProbe(&probe);
    QVERIFY(first.start());
    const bool answered = answerHeldStore(first, probe, QStringLiteral("far-away-host"));
    ::close(held);
    QVERIFY(answered);
    QCOMPARE(storeContents(), before);

    // Once it is given up there, the lock left behind is taken over here.
    QVERIFY(first.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(first.terminate());
    QVERIFY(!QFile::exists(lockFile()));
}

void TestSharedStoreX11::storeThroughFuseWithoutLockForwarding_data()
{
    QTest::addColumn<bool>("holderThroughMount");
    QTest::addColumn<QString>("holderHost"); // empty: the same computer's name
    QTest::newRow("holder here, the other through the mount") << false << QString();
    QTest::newRow("holder on another computer, through the mount") << true << QStringLiteral("holder-computer");
}

// The store is reached by its own path and through a FUSE mount of it that grants every
// flock (bindfs without lock forwarding, as an NFS mount without a lock manager would):
// the second start still finds the store in use by the first, names the computer that
// holds it and writes nothing into it.
void TestSharedStoreX11::storeThroughFuseWithoutLockForwarding()
{
    QFETCH(bool, holderThroughMount);
    QFETCH(QString, holderHost);
    if (::geteuid() != 0)
        QSKIP("a FUSE mount and another computer name need root");
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        QSKIP("no /dev/fuse");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty())
        QSKIP("bindfs is not installed");
    if (!SmallFilesystem::enterPrivateNamespace())
        QSKIP(qPrintable(QStringLiteral("no private mount namespace: ") + SmallFilesystem::why()));
    const QString mounted = TestEnvironment::instance()->root() + QStringLiteral("/through-fuse/vorenda-store/");
    QVERIFY(QDir().mkpath(mounted));
    QProcess mount;
    mount.setProcessChannelMode(QProcess::ForwardedChannels);
    mount.start(bindfs, {QStringLiteral("-f"), first.store(), mounted});
    const auto isMounted = [&] {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        return table.open(QIODevice::ReadOnly)
            && table.readAll().contains(' ' + QFile::encodeName(mounted.chopped(1)) + ' ');
    };
    QVERIFY(QTest::qWaitFor([&] { return isMounted() || mount.state() == QProcess::NotRunning; }, 60000));
    QVERIFY2(isMounted(), "bindfs did not mount");
    const auto unmount = qScopeGuard([&] {
        ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
        if (!mount.waitForFinished(30000))
            mount.kill();
        mount.waitForFinished();
    });

    RunningVorenda second;
    prepareSecondHome(second, mounted);
    RunningVorenda& holder = holderThroughMount ? second : first;
    RunningVorenda& asker = holderThroughMount ? first : second;
    if (!holderHost.isEmpty()) {
        // The holder runs under a computer name of its own.
        const QString wrapper = TestEnvironment::instance()->root() + QStringLiteral("/on-another-computer");
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nexec unshare --uts sh -c 'hostname \"$0\" && exec \"$@\"' " + holderHost.toUtf8()
                     + " " VORENDA_BIN_DIR "/vorenda \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        holder.setProgram(wrapper);
    }
    QVERIFY(holder.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(QTest::qWaitFor([&] { return lockRecord().isValid(); }, 60000));
    QVERIFY(holder.pause());
    QMap<QString, QByteArray> before = storeContents();

    // A holder on another computer is seen live by its record changing: while it is held
    // still, the test counts its refreshes on in its place, as it would, and the asker
    // watches for two short periods.
    QTimer refresher;
    QByteArray refreshed;
    const auto noWatchSet = qScopeGuard([&] { asker.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), {}); });
    if (!holderHost.isEmpty()) {
        asker.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("1000"));
        connect(&refresher, &QTimer::timeout, this, [&] {
            LockHolderRecord record = lockRecord();
            ++record.refreshes;
            refreshed = record.text();
            const int fd = ::open(QFile::encodeName(lockFile()).constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0 && ::pwrite(fd, refreshed.constData(), size_t(refreshed.size()), 0) != refreshed.size())
                qWarning("the record could not be refreshed");
            if (fd >= 0)
                ::close(fd);
        });
        refresher.start(200);
    }

    asker.useTextProbe(&probe);
    QVERIFY(asker.start());
    const bool answered =
        answerHeldStore(asker, probe, holderHost.isEmpty() ? QSysInfo::machineHostName() : holderHost);
    refresher.stop();
    QVERIFY(holder.resume());
    QVERIFY(answered);
    if (!refreshed.isEmpty()) {
        // The lock file has the count the test gave it last, under each of its names (a
        // FUSE mount keeps a name of its own for a file removed while open).
        const QByteArray lockWas = before.value(QStringLiteral(".vorenda.lock"));
        for (auto it = before.begin(); it != before.end(); ++it)
            if (it.value() == lockWas)
                it.value() = QCryptographicHash::hash(refreshed, QCryptographicHash::Sha1).toHex();
    }
    QVERIFY2(storeContents() == before, qPrintable(changedFiles(before).join(QStringLiteral(", "))));
    QVERIFY(holder.peakResidentBytes() > 0);
    QVERIFY(holder.terminate());
    QVERIFY(!QFile::exists(lockFile()));
    asker.useTextProbe(nullptr);
}

// Where no lock can be had (here a folder stands in the lock file's place), the user is
// asked before anything is read or written, in their language. Return quits, as Quit is
// the default, and leaves the store as it was; Start Anyway starts on it.
void TestSharedStoreX11::storeThatCannotBeLockedIsAskedAboutFirst()
{
    QVERIFY(QDir().mkpath(lockFile()));
    const QMap<QString, QByteArray> before = storeContents();
    first.useTextProbe(&probe);
    QVERIFY(first.setLanguage(QStringLiteral("de")));
    QVERIFY(first.start());
    const TextProbe::Window asked = probe.waitForWindow(QString(), QStringLiteral("Trotzdem starten"), 60000);
    QVERIFY(first.setLanguage(QStringLiteral("en")));
    QVERIFY(!asked.isNull());
    const QString text = asked.names().join(QLatin1Char('\n'));
    QVERIFY2(asked.names().contains(QStringLiteral("Beenden")), qPrintable(text));
    QVERIFY2(text.contains(lockFile()), qPrintable(text));
    // A start from the applications menu while the question waits reaches the program:
    // it listens before it asks anything.
    QVERIFY(RunningVorenda::startAgain());
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Trotzdem starten"), 60000).isNull());
    const QString window = RunningVorenda::waitForWindow(QStringLiteral("^Vorenda$"));
    QVERIFY(!window.isEmpty());
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabWindow(window),
                                           QStringLiteral("unlocked-store-question.png")));
    // Pressed until the program has ended: a window that was still being placed may miss
    // the first key.
    QVERIFY(QTest::qWaitFor(
        [&] {
            RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
            RunningVorenda::pressKeys({QStringLiteral("Return")});
            return QTest::qWaitFor([&] { return first.peakResidentBytes() < 0; }, 1000);
        },
        60000));
    QVERIFY(first.waitForExit());
    QVERIFY2(storeContents() == before, qPrintable(changedFiles(before).join(QStringLiteral(", "))));

    QVERIFY(first.start());
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Start Anyway"), 60000).isNull());
    QVERIFY(QTest::qWaitFor(
        [&] {
            const TextProbe::Window shown = probe.window(QString(), QStringLiteral("Start Anyway"));
            if (shown.isNull())
                return true;
            RunningVorenda::clickAt(shown.rectOf(QStringLiteral("Start Anyway")).center());
            return QTest::qWaitFor(
                [&] { return probe.window(QString(), QStringLiteral("Start Anyway")).isNull(); }, 1000);
        },
        60000));
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(first.terminate());
    QVERIFY(QFileInfo(lockFile()).isDir());
    QCOMPARE(RunningVorenda::itemsOf(first.dataFile(id)).size(), 1);
}

QString TestSharedStoreX11::mountThroughFuse(QProcess& mount, const QString& at) const
{
    if (::geteuid() != 0)
        return QStringLiteral("a FUSE mount and another computer name need root");
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("no /dev/fuse");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty())
        return QStringLiteral("bindfs is not installed");
    if (!SmallFilesystem::enterPrivateNamespace())
        return QStringLiteral("no private mount namespace: ") + SmallFilesystem::why();
    if (!QDir().mkpath(at))
        return QStringLiteral("cannot make ") + at;
    mount.setProcessChannelMode(QProcess::ForwardedChannels);
    mount.start(bindfs, {QStringLiteral("-f"), first.store(), at});
    const auto isMounted = [&] {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        return table.open(QIODevice::ReadOnly)
            && table.readAll().contains(' ' + QFile::encodeName(QDir::cleanPath(at)) + ' ');
    };
    static_cast<void>(QTest::qWaitFor([&] { return isMounted() || mount.state() == QProcess::NotRunning; }, 60000));
    return isMounted() ? QString() : QStringLiteral("bindfs did not mount");
}

void TestSharedStoreX11::unmountFuse(QProcess& mount, const QString& at)
{
    ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    if (!mount.waitForFinished(30000))
        mount.kill();
    mount.waitForFinished();
}

bool TestSharedStoreX11::runOnComputer(RunningVorenda& vorenda, const QString& host)
{
    const QString wrapper = TestEnvironment::instance()->root() + QStringLiteral("/on-") + host;
    QFile script(wrapper);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write("#!/bin/sh\nexec unshare --uts sh -c 'hostname \"$0\" && exec \"$@\"' " + host.toUtf8()
                 + " " VORENDA_BIN_DIR "/vorenda \"$@\"\n");
    script.close();
    vorenda.setProgram(wrapper);
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

namespace {

bool isLockName(const QString& entry)
{
    return entry.startsWith(QLatin1String(".vorenda.lock")) || entry.startsWith(QLatin1String(".fuse_hidden"));
}

// The log's own words for the saves of the one cabinet and of the main list.
const QStringList savers{QStringLiteral("VorendaShelf (Shared): "), QStringLiteral("VorendaMain: ")};

} // namespace

QMap<QString, QByteArray> TestSharedStoreX11::storeBesideItsLock() const
{
    QMap<QString, QByteArray> contents = storeContents();
    for (auto it = contents.begin(); it != contents.end();)
        it = isLockName(it.key()) ? contents.erase(it) : std::next(it);
    return contents;
}

QString TestSharedStoreX11::changedBesideItsLock(const QMap<QString, QByteArray>& before) const
{
    QStringList changed = changedFiles(before);
    changed.erase(std::remove_if(changed.begin(), changed.end(), isLockName), changed.end());
    return changed.join(QStringLiteral(", "));
}

QStringList TestSharedStoreX11::lastRun(const QStringList& lines)
{
    return lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
}

int TestSharedStoreX11::savesDone(const QStringList& lines)
{
    const QStringList run = lastRun(lines);
    int done = 0;
    for (const QString& saver : savers)
        done += int(run.count(saver + QStringLiteral("Done!")));
    return done;
}

bool TestSharedStoreX11::saveUnderWay(const QStringList& lines)
{
    const QStringList run = lastRun(lines);
    return std::any_of(savers.cbegin(), savers.cend(), [&](const QString& saver) {
        const auto last = std::find_if(run.crbegin(), run.crend(),
                                       [&](const QString& line) { return line.startsWith(saver); });
        return last != run.crend() && *last == saver + QStringLiteral("Saving...");
    });
}

LockHolderRecord TestSharedStoreX11::lockRecord() const
{
    QFile file(lockFile());
    return file.open(QIODevice::ReadOnly) ? LockHolderRecord::parse(file.readAll()) : LockHolderRecord();
}

// Two computers reach one store through two FUSE mounts whose locks do not meet (a
// network share without a lock manager), each session under its own computer name. The
// first is suspended (a laptop asleep) long past the second's watch: the second start
// says it waits, sees the first's record stand still, takes the store and saves a change
// of its own. Woken, the first finds at its next refresh that the lock is no longer its
// own: it writes nothing more into the lock file, its user is told which computer uses
// the store now, Keep a Copy puts its cabinets as they are there into a new folder beside
// the store, and a change made there afterwards never reaches the store, up to its end,
// which leaves the second's lock file in place.
void TestSharedStoreX11::sessionThatSleptPastItsWatchIsToldAndWritesNoMore()
{
    const QString root = TestEnvironment::instance()->root();
    const QString throughOne = root + QStringLiteral("/computer-one/vorenda-store/");
    const QString throughTwo = root + QStringLiteral("/computer-two/vorenda-store/");
    QProcess mountOne;
    QProcess mountTwo;
    QString why = mountThroughFuse(mountOne, throughOne);
    if (why.isEmpty())
        why = mountThroughFuse(mountTwo, throughTwo);
    const auto unmount = qScopeGuard([&] {
        unmountFuse(mountTwo, throughTwo);
        unmountFuse(mountOne, throughOne);
    });
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    // The first session reaches the store through the one mount, the second through
    // the other.
    const auto restore = qScopeGuard([&] { first.configure(true); });
    {
        QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Main/StoreFolder"), throughOne);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    TextProbe sleeperProbe;
    RunningVorenda sleeper;
    RunningVorenda taker;
    sleeper.useTextProbe(&sleeperProbe);
    prepareSecondHome(taker, throughTwo);
    QVERIFY(runOnComputer(sleeper, QStringLiteral("computer-one")));
    QVERIFY(runOnComputer(taker, QStringLiteral("computer-two")));
    // The sleeper refreshes often; the taker watches for two of its own, longer periods,
    // time enough for its window to be seen.
    sleeper.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("300"));
    taker.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("2000"));

    QVERIFY(sleeper.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(QTest::qWaitFor([&] { return lockRecord().host == QLatin1String("computer-one"); }, 60000));
    const LockHolderRecord slept = lockRecord();
    // Seen refreshing before it sleeps.
    QVERIFY(QTest::qWaitFor([&] { return lockRecord().refreshes > slept.refreshes; }, 60000));
    // Held still with no save under way: one begun before the sleep would end after it.
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (sleeper.pause() && !saveUnderWay(RunningVorenda::logLines()))
                return true;
            sleeper.resume();
            return false;
        },
        60000));
    const int savedBeforeSleep = savesDone(RunningVorenda::logLines());

    taker.useTextProbe(&probe);
    QVERIFY(taker.start());
    const TextProbe::Window told = probe.waitForWindow(QString(), QStringLiteral("Quit"), 60000);
    QVERIFY(!told.isNull());
    const QString text = told.names().join(QLatin1Char('\n'));
    QVERIFY2(text.contains(QStringLiteral("was last used by Vorenda on the computer \"computer-one\"")),
             qPrintable(text));
    QVERIFY(QTest::qWaitFor([&] { return lockRecord().host == QLatin1String("computer-two"); }, 60000));
    const LockHolderRecord taken = lockRecord();
    // On this one screen the sleeper holds the hotkeys: the taker says so first. Its
    // cabinet shows by itself, once the watch's window has gone.
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Hotkey Not Available"), 60000).isNull());
    const QString hotkeyNotice = RunningVorenda::waitForWindow(QStringLiteral("^Hotkey Not Available$"), 60000);
    QVERIFY(!hotkeyNotice.isEmpty());
    QVERIFY(RunningVorenda::pressUntil(
        QStringLiteral("Return"),
        [] { return RunningVorenda::visibleWindows(QStringLiteral("^Hotkey Not Available$")).isEmpty(); }, 60000,
        hotkeyNotice));
    QStringList takersWindows;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return probe.window(QString(), QStringLiteral("Quit")).isNull()
                && (takersWindows = taker.ownCabinetWindows()).size() == 1;
        },
        60000));

    // The taker's own change reaches the store: the sleeper's cabinet differs from it now.
    const QString takersNote = root + QStringLiteral("/takers-note.txt");
    const QStringList sleepersNotes{root + QStringLiteral("/sleepers-note.txt"),
                                    root + QStringLiteral("/sleepers-other-note.txt")};
    for (const QString& note : QStringList{takersNote} + sleepersNotes) {
        QFile file(note);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("note\n") == 5);
    }
    const auto targetsIn = [](const QString& cabinetFile) {
        QStringList targets;
        for (const RunningVorenda::SavedItem& item : RunningVorenda::itemsOf(cabinetFile))
            targets << item.target;
        return targets;
    };
    QVERIFY(taker.holdOnClipboard({QUrl::fromLocalFile(takersNote)}));
    QVERIFY(RunningVorenda::pasteInto(takersWindows.first()));
    QVERIFY(QTest::qWaitFor([&] { return targetsIn(first.dataFile(id)).contains(takersNote); }, 60000));

    // Woken: at its next refresh the sleeper finds the store taken, says so in its log
    // and writes nothing more into the lock file, while the taker keeps it fresh.
    QVERIFY(sleeper.resume());
    const QString lost = QStringLiteral("StoreFolderLock: The lock file is no longer this program's");
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QStringList lines = RunningVorenda::logLines();
            return std::any_of(lines.cbegin(), lines.cend(),
                               [&](const QString& line) { return line.startsWith(lost); });
        },
        60000));
    bool onlyTheTakers = true;
    QVERIFY(QTest::qWaitFor(
        [&] {
            const LockHolderRecord now = lockRecord();
            onlyTheTakers = onlyTheTakers && now.namesSameHolder(taken);
            return !onlyTheTakers || now.refreshes > taken.refreshes + 1;
        },
        60000));
    QVERIFY(onlyTheTakers);
    QVERIFY(sleeper.peakResidentBytes() > 0);

    // Its user is told which computer uses the store now, and where it is.
    const QString usedThere = QStringLiteral("is now in use by Vorenda on the computer \"computer-two\"");
    TextProbe::Window question;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     question = sleeperProbe.window(QString(), QStringLiteral("Keep a Copy"));
                     return question.names().join(QLatin1Char('\n')).contains(usedThere);
                 },
                 60000),
             qPrintable(question.names().join(QLatin1Char('\n'))));
    QVERIFY(question.names().contains(QStringLiteral("Quit")));
    QVERIFY2(question.names().join(QLatin1Char('\n')).contains(throughOne.chopped(1)),
             qPrintable(question.names().join(QLatin1Char('\n'))));

    // The taker held still from here: whatever changes in the store now is the sleeper's.
    QVERIFY(taker.pause());
    const QMap<QString, QByteArray> takers = storeBesideItsLock();
    QCOMPARE(RunningVorenda::cabinetIdsIn(first.store() + QStringLiteral("Vorenda.dat")), QStringList{id});

    // Keep a Copy: the sleeper's cabinets, as they are there, in a new folder beside the
    // store as the sleeper reaches it, named after its computer.
    QVERIFY(RunningVorenda::pressUntilGone(sleeperProbe, QStringLiteral("Keep a Copy")));
    QVERIFY(QTest::qWaitFor(
        [&] { return !sleeperProbe.window(QString(), QStringLiteral("OK")).isNull(); }, 60000));
    const QStringList kept = QDir(root + QStringLiteral("/computer-one"))
                                 .entryList({QStringLiteral("vorenda-store (kept on computer-one, *")}, QDir::Dirs);
    QCOMPARE(kept.size(), 1);
    const QString copy = root + QStringLiteral("/computer-one/") + kept.first() + QLatin1Char('/');
    QCOMPARE(RunningVorenda::cabinetIdsIn(copy + QStringLiteral("Vorenda.dat")), QStringList{id});
    QCOMPARE(targetsIn(copy + QStringLiteral("Data/") + id + QStringLiteral(".dat")),
             QStringList{QStringLiteral("/tmp/one")});
    QVERIFY(RunningVorenda::pressUntilGone(sleeperProbe, QStringLiteral("OK")));

    // A change made there now is kept in memory only: over the saves it sets off, and
    // its end, the store keeps the taker's files, and the sleeper is not asked again.
    QStringList sleepersWindows;
    QVERIFY(QTest::qWaitFor([&] { return (sleepersWindows = sleeper.ownCabinetWindows()).size() == 1; }, 60000));
    const QString withheld = savers.first() + QStringLiteral("Not saved: the store folder is not this session's now");
    const auto withheldSaves = [&] { return int(RunningVorenda::logLines().count(withheld)); };
    for (const QString& note : sleepersNotes) {
        const int before = withheldSaves();
        QVERIFY(sleeper.holdOnClipboard({QUrl::fromLocalFile(note)}));
        QVERIFY(RunningVorenda::pasteInto(sleepersWindows.first()));
        QVERIFY(QTest::qWaitFor([&] { return withheldSaves() > before; }, 60000));
        QVERIFY2(storeBesideItsLock() == takers, qPrintable(changedBesideItsLock(takers)));
    }
    QVERIFY(sleeper.peakResidentBytes() > 0);
    QVERIFY(sleeperProbe.window(QString(), QStringLiteral("Keep a Copy")).isNull());

    // Its end leaves the taker's lock file as it is, and its files; the taker's end
    // removes the lock file and keeps its change.
    QVERIFY(sleeper.terminate());
    QVERIFY2(storeBesideItsLock() == takers, qPrintable(changedBesideItsLock(takers)));
    QVERIFY(lockRecord().namesSameHolder(taken));
    QCOMPARE(savesDone(RunningVorenda::logLines()), savedBeforeSleep);
    // Told once.
    const QString toldOfLoss = QStringLiteral("StoreLossNotice: The Store Folder %1 is in use by Vorenda on the "
                                              "computer \"computer-two\".")
                                   .arg(throughOne.chopped(1));
    QCOMPARE(lastRun(RunningVorenda::logLines()).count(toldOfLoss), 1);
    QVERIFY(taker.resume());
    QVERIFY(taker.terminate());
    QVERIFY(!QFile::exists(lockFile()));
    QVERIFY(targetsIn(first.dataFile(id)).contains(takersNote));
    for (const QString& note : sleepersNotes)
        QVERIFY(!targetsIn(first.dataFile(id)).contains(note));
    taker.useTextProbe(nullptr);
}

// While a start watches the record of another computer, it says so, in the user's
// language, and the user may stop waiting: the program ends and leaves the store as it was.
void TestSharedStoreX11::watchOfAnotherComputerCanBeStopped()
{
    QFile lock(lockFile());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nvorenda\nfar-away-host\n777\nanother-boot\n000000000003\n");
    lock.close();
    const QMap<QString, QByteArray> before = storeContents();
    // A watch longer than the test needs.
    first.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("600000"));
    const auto reset = qScopeGuard([&] {
        first.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), {});
        first.setLanguage(QStringLiteral("en"));
        first.useTextProbe(nullptr);
    });
    first.useTextProbe(&probe);
    QVERIFY(first.setLanguage(QStringLiteral("de")));
    QVERIFY(first.start());
    const TextProbe::Window told = probe.waitForWindow(QString(), QStringLiteral("Beenden"), 60000);
    QVERIFY(!told.isNull());
    const QString text = told.names().join(QLatin1Char('\n'));
    QVERIFY2(text.contains(QStringLiteral("zuletzt von Vorenda auf dem Computer \"far-away-host\"")), qPrintable(text));
    // The folder as the other messages name it, without a separator at its end.
    QVERIFY2(text.contains(QDir::cleanPath(first.store()) + QLatin1Char(' ')), qPrintable(text));
    // Pressed until the program has ended: a window still being placed may miss a click.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const TextProbe::Window shown = probe.window(QString(), QStringLiteral("Beenden"));
            if (!shown.isNull())
                RunningVorenda::clickAt(shown.rectOf(QStringLiteral("Beenden")).center());
            return QTest::qWaitFor([&] { return first.peakResidentBytes() < 0; }, 1000);
        },
        60000));
    QVERIFY(first.waitForExit());
    QVERIFY2(storeContents() == before, qPrintable(changedFiles(before).join(QStringLiteral(", "))));
}

VORENDA_TEST_MAIN(TestSharedStoreX11)

#include "tst_sharedstore_x11.moc"
