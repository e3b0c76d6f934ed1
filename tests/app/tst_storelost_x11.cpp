#include "LoopDrive.h"
#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "StoreListing.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowPing.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

// A step done to the store folder at the path given; false when it could not be made.
using StoreStep = std::function<bool(const QString&)>;
Q_DECLARE_METATYPE(StoreStep)

// The store is the folder the program opened, for the whole run. While it runs, the
// store's drive is unmounted, the folder renamed away, or its file system made
// read-only; then a change is made. The user is told, nothing is written where the store
// was (not into the bare mount point, no folder made again by its name), and once the
// store is back the change reaches it with no further change.
namespace {

const QString CabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

QString root()
{
    return TestEnvironment::instance()->root();
}

// Whether a file system is mounted at `at`.
bool isMountedAt(const QString& at)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray point = QFile::encodeName(QDir::cleanPath(at));
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.split(' ').value(4) == point)
            return true;
    }
    return false;
}

// The state letter of process `pid` ('T' stopped), '?' when it runs no more.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
}

} // namespace

class TestStoreLostX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void changesWaitForTheStore_data();
    void changesWaitForTheStore();
    void takenStoreIsKeptBesideIt();
    void copyKilledWhileKeptLooksUnfinished();
    void quitAfterKeptCopyAsksOnlyForLaterChanges_data();
    void quitAfterKeptCopyAsksOnlyForLaterChanges();
    void driveBackThroughAnotherDevice_data();
    void driveBackThroughAnotherDevice();
    void fuseServerBackIsNotTaken();
    void diskFullAtTheStartIsNotTaken();
    void windowsAnswerWhileTheCopyIsKept();

private:
    // Pastes a new note into `cabinet`: a change that waits for its save.
    bool pasteNote(const QString& cabinet);
    // Whether a window says another session holds the store.
    bool saysTaken() const { return shows(QStringLiteral("is now in use by Vorenda")); }
    // Starts bindfs showing `from` at `at`; empty when mounted, else why not.
    static QString mountThroughFuse(QProcess& server, const QString& from, const QString& at);
    // Makes the store's lock file another computer's ("othercomp"), as a session there
    // that took the store writes it; ours is moved out of the store.
    bool handStoreToAnotherComputer() const;
    // Whether a shown window holds a text that contains `part`.
    bool shows(const QString& part) const;
    // The lines of the log since the last start that are `line`.
    static int loggedSince(const QString& line);

    RunningVorenda vorenda;
    TextProbe probe;
    QString mountedOn;
};

void TestStoreLostX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestStoreLostX11::cleanup()
{
    vorenda.stop();
    if (!mountedOn.isEmpty()) {
        SmallFilesystem::setReadOnly(mountedOn, false);
        SmallFilesystem::unmount(mountedOn);
        mountedOn.clear();
    }
    const QString store = vorenda.store().chopped(1);
    // What a failed test left mounted or linked.
    for (const QString& point : {store, root() + QStringLiteral("/stick")}) {
        for (int left = 0; left < 8 && isMountedAt(point); ++left)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }
    if (QFileInfo(store).isSymLink())
        QFile::remove(store);
    if (QFileInfo::exists(root() + QStringLiteral("/away")))
        QDir().rename(root() + QStringLiteral("/away"), store);
}

bool TestStoreLostX11::shows(const QString& part) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        if (window.names().join(QLatin1Char('\n')).contains(part))
            return true;
    }
    return false;
}

int TestStoreLostX11::loggedSince(const QString& line)
{
    const QStringList lines = RunningVorenda::logLines();
    const int lastStart = lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---"));
    return int(lines.mid(lastStart).count(line));
}

bool TestStoreLostX11::handStoreToAnotherComputer() const
{
    const QString lockFile = vorenda.store() + QStringLiteral(".vorenda.lock");
    const QString ours = root() + QStringLiteral("/our-lock");
    QFile::remove(ours);
    if (!QFile::exists(lockFile) || !QFile::rename(lockFile, ours))
        return false;
    const QByteArray theirs = "4242\nvorenda\nothercomp\n12345\nboot\n";
    QFile other(lockFile);
    return other.open(QIODevice::WriteOnly) && other.write(theirs) == theirs.size();
}

void TestStoreLostX11::changesWaitForTheStore_data()
{
    QTest::addColumn<QString>("mount"); // "bind": a drive's folder on the store; "tmpfs"; none
    QTest::addColumn<StoreStep>("lose");
    QTest::addColumn<StoreStep>("bringBack");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("logged"); // the cabinet's log line while its save waits
    QTest::addColumn<bool>("nothingAtThePath");

    const QString drive = root() + QStringLiteral("/drive");
    const QString away = root() + QStringLiteral("/away");
    const QString waits = QStringLiteral("VorendaShelf (Mine): Not saved: the store folder is not this session's now");
    QTest::newRow("drive unmounted")
        << QStringLiteral("bind")
        << StoreStep([](const QString& store) {
               SmallFilesystem::unmount(store);
               return true;
           })
        << StoreStep(
               [drive](const QString& store) { return SmallFilesystem::bind(drive, store); })
        << QStringLiteral("its drive was unmounted or disconnected") << waits << true;
    QTest::newRow("another folder mounted over it")
        << QStringLiteral("over")
        << StoreStep([](const QString& store) {
               const QString other = root() + QStringLiteral("/other");
               return QDir().mkpath(other) && SmallFilesystem::bind(other, store);
           })
        << StoreStep([](const QString& store) {
               SmallFilesystem::unmount(store);
               return true;
           })
        << QStringLiteral("Another folder stands in the place of the Store Folder") << waits << true;
    QTest::newRow("folder renamed away")
        << QString()
        << StoreStep([away](const QString& store) { return QDir().rename(store, away); })
        << StoreStep([away](const QString& store) { return QDir().rename(away, store); })
        << QStringLiteral("was renamed, moved or removed") << waits << true;
    QTest::newRow("file system read-only")
        << QStringLiteral("tmpfs")
        << StoreStep(
               [](const QString& store) { return SmallFilesystem::setReadOnly(store, true); })
        << StoreStep(
               [](const QString& store) { return SmallFilesystem::setReadOnly(store, false); })
        << QStringLiteral("Vorenda could not save the cabinet \"Mine\"")
        << QStringLiteral("VorendaShelf (Mine): Saving failed!") << false;
}

void TestStoreLostX11::changesWaitForTheStore()
{
    QFETCH(QString, mount);
    QFETCH(StoreStep, lose);
    QFETCH(StoreStep, bringBack);
    QFETCH(QString, told);
    QFETCH(QString, logged);
    QFETCH(bool, nothingAtThePath);

    const QString store = vorenda.store().chopped(1);
    const QString drive = root() + QStringLiteral("/drive");
    QDir(store).removeRecursively();
    QDir(drive).removeRecursively();
    QVERIFY(QDir().mkpath(store) && QDir().mkpath(drive));
    if (mount == QLatin1String("bind") && !SmallFilesystem::bind(drive, store))
        QSKIP(qPrintable(QStringLiteral("no mount: ") + SmallFilesystem::why()));
    if (mount == QLatin1String("tmpfs") && !SmallFilesystem::mount(store, 4 * 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    if (mount == QLatin1String("over")) {
        // The mount comes later, over the store: whether this root may mount is asked first.
        const QString trial = root() + QStringLiteral("/trial");
        QVERIFY(QDir().mkpath(trial));
        if (!SmallFilesystem::bind(drive, trial))
            QSKIP(qPrintable(QStringLiteral("no mount: ") + SmallFilesystem::why()));
        SmallFilesystem::unmount(trial);
    } else if (!mount.isEmpty()) {
        mountedOn = store;
    }

    const QString target = root() + QStringLiteral("/note.txt");
    QFile note(target);
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("note\n") == 5);
    note.close();
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    QVERIFY(lose(store));
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(target)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    QVERIFY2(QTest::qWaitFor([&] { return shows(told); }, 60000), qPrintable(told));
    const QString message = [&] {
        for (const TextProbe::Window& window : probe.windows()) {
            const QString text = window.names().join(QLatin1Char('\n'));
            if (text.contains(told))
                return text;
        }
        return QString();
    }();
    QVERIFY2(message.contains(store), qPrintable(message));
    // Tried again at the save ticks, and still nothing where the store was.
    QVERIFY(QTest::qWaitFor([&] { return loggedSince(logged) >= 2; }, 60000));
    if (nothingAtThePath) {
        const QFileInfo there(store);
        const bool empty = !there.exists()
            || QDir(store).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(empty, qPrintable(QStringList(storeContents(store).keys()).join(QStringLiteral(", "))));
    }

    // Back: written by itself, the same store, without a further change.
    QVERIFY(bringBack(store));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size() == 1; }, 60000));
    QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).value(0).target, target);
    QCOMPARE(vorenda.listedIds(), QStringList{CabinetId});
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size(), 1);
}

// Another session took the store while this one could not keep its lock (asleep, cut
// off): its lock file is another computer's now. The next save finds it, writes nothing
// into the store, and asks; Keep a Copy puts the cabinets as they are here into a new
// folder beside the store, and the other session's files stay as they are.
void TestStoreLostX11::takenStoreIsKeptBesideIt()
{
    const QString store = vorenda.store().chopped(1);
    QDir(store).removeRecursively();
    QVERIFY(QDir().mkpath(store));
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    QVERIFY(handStoreToAnotherComputer());
    const QMap<QString, QByteArray> before = storeContents(store);

    const QString target = root() + QStringLiteral("/note.txt");
    QFile note(target);
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("note\n") == 5);
    note.close();
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(target)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    const QString told = QStringLiteral("is now in use by Vorenda on the computer \"othercomp\"");
    QVERIFY2(QTest::qWaitFor([&] { return shows(told); }, 60000), qPrintable(told));
    QVERIFY(!probe.window(QString(), QStringLiteral("Quit")).isNull());
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("Keep a Copy")));
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("were kept in the new folder")); }, 60000));

    const QStringList kept = QDir(root()).entryList({QStringLiteral("vorenda-store (kept on *")}, QDir::Dirs);
    QCOMPARE(kept.size(), 1);
    const QString copy = root() + QLatin1Char('/') + kept.first() + QLatin1Char('/');
    QCOMPARE(RunningVorenda::cabinetIdsIn(copy + QStringLiteral("Vorenda.dat")), QStringList{CabinetId});
    const QList<RunningVorenda::SavedItem> items =
        RunningVorenda::itemsOf(copy + QStringLiteral("Data/") + CabinetId + QStringLiteral(".dat"));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().target, target);

    // Nothing more is written into the store, up to the end of the run.
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("OK")));
    QVERIFY(vorenda.terminate());
    QCOMPARE(storeContents(store), before);
}

// A kill while the copy is written (a power cut alike) leaves no folder named like a
// finished copy: only a hidden one, which the next keep removes.
void TestStoreLostX11::copyKilledWhileKeptLooksUnfinished()
{
    const QString store = vorenda.store().chopped(1);
    QDir(store).removeRecursively();
    QVERIFY(QDir().mkpath(store));
    const auto besideStore = [] {
        return QDir(root()).entryList({QStringLiteral("vorenda-store (kept on *"), QStringLiteral(".vorenda-store.*")},
                                      QDir::Dirs | QDir::Hidden);
    };
    for (const QString& name : besideStore())
        QVERIFY(QDir(root() + QLatin1Char('/') + name).removeRecursively());
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QStringLiteral("kept-copy-cabinets-written"));
    const auto reset = qScopeGuard([&] { vorenda.setEnvironment(QStringLiteral("VORENDA_KILL_AT"), QString()); });
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(handStoreToAnotherComputer());

    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(root())}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Keep a Copy"), 60000);
    QVERIFY(!question.isNull());
    // Pressed again until it is taken: the program ends at the kill point.
    QVERIFY(QTest::qWaitFor(
        [&] {
            RunningVorenda::clickAt(question.rectOf(QStringLiteral("Keep a Copy")).center());
            return vorenda.waitForKill(2000);
        },
        60000));
    const QStringList left = besideStore();
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().startsWith(QStringLiteral(".vorenda-store.partial-")), qPrintable(left.first()));
    // The cabinets were written there when the kill came.
    QVERIFY(QFileInfo::exists(root() + QLatin1Char('/') + left.first() + QStringLiteral("/Data/") + CabinetId
                              + QStringLiteral(".dat")));
}

// Once the cabinets were kept beside a store another session took, a quit asks about
// nothing that is in the copy: only a change made after it is named as lost, and the
// store stays as the other session left it either way.
void TestStoreLostX11::quitAfterKeptCopyAsksOnlyForLaterChanges_data()
{
    QTest::addColumn<bool>("changedSince");
    QTest::newRow("nothing changed since") << false;
    QTest::newRow("an item pasted since") << true;
}

void TestStoreLostX11::quitAfterKeptCopyAsksOnlyForLaterChanges()
{
    QFETCH(bool, changedSince);
    const QString store = vorenda.store().chopped(1);
    QDir(store).removeRecursively();
    QVERIFY(QDir().mkpath(store));
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    // Found by the lock's refresh, with no change that would wait for a save.
    vorenda.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("200"));
    const auto reset =
        qScopeGuard([&] { vorenda.setEnvironment(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QString()); });
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(handStoreToAnotherComputer());
    const QMap<QString, QByteArray> before = storeContents(store);

    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), QStringLiteral("Keep a Copy")).isNull(); }, 60000));
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("Keep a Copy")));
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("were kept in the new folder")); }, 60000));
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("OK")));
    if (changedSince) {
        const QString target = root() + QStringLiteral("/later.txt");
        QFile note(target);
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("later\n") == 6);
        note.close();
        QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(target)}));
        QVERIFY(RunningVorenda::pasteInto(cabinet));
    }

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    if (changedSince) {
        const TextProbe::Window question = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"), 60000);
        QVERIFY(!question.isNull());
        QVERIFY(shows(QStringLiteral("These files could not be saved")));
        QVERIFY(shows(QStringLiteral("the cabinet \"Mine\"")));
        QVERIFY(RunningVorenda::clickAt(question.rectOf(QStringLiteral("Quit Anyway")).center()));
    }
    // Without a question, the quit ends the program by itself.
    QVERIFY(vorenda.waitForExit(60000));
    QCOMPARE(storeContents(store), before);
}

bool TestStoreLostX11::pasteNote(const QString& cabinet)
{
    const QString target = root() + QStringLiteral("/note.txt");
    QFile note(target);
    if (!note.open(QIODevice::WriteOnly) || note.write("note\n") != 5)
        return false;
    note.close();
    return vorenda.holdOnClipboard({QUrl::fromLocalFile(target)}) && RunningVorenda::pasteInto(cabinet);
}

QString TestStoreLostX11::mountThroughFuse(QProcess& server, const QString& from, const QString& at)
{
    if (::geteuid() != 0)
        return QStringLiteral("a FUSE mount needs root");
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("no /dev/fuse");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty())
        return QStringLiteral("bindfs is not installed");
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(bindfs, {QStringLiteral("-f"), from, at});
    static_cast<void>(
        QTest::qWaitFor([&] { return isMountedAt(at) || server.state() == QProcess::NotRunning; }, 60000));
    return isMountedAt(at) ? QString() : QStringLiteral("bindfs did not mount");
}

void TestStoreLostX11::driveBackThroughAnotherDevice_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("store at the drive's root") << false;
    QTest::newRow("store in a folder on the drive") << true;
}

// The store on a stick, pulled out while a change waits (unmounted lazily, as a desktop
// does when a stick goes) and plugged in again: it comes back through a new loop device,
// as the old one is still held. While away the user is told its drive is not mounted;
// once back, the change is written with no further change, the bar stops saying it is
// not saved, the message goes, and no window says another computer holds the store.
void TestStoreLostX11::driveBackThroughAnotherDevice()
{
    QFETCH(bool, inFolder);
    const QString store = vorenda.store().chopped(1);
    QDir(store).removeRecursively();
    const QString mountPoint = inFolder ? root() + QStringLiteral("/stick") : store;
    QVERIFY(QDir().mkpath(mountPoint));
    LoopDrive stick(root() + QStringLiteral("/stick.img"));
    if (!stick.plugIn(mountPoint))
        QSKIP(qPrintable(QStringLiteral("no loop drive: ") + stick.reason()));
    // In a folder on the drive, reached through a link where the program looks for it.
    const auto unlink = qScopeGuard([&] {
        vorenda.stop();
        if (QFileInfo(store).isSymLink())
            QFile::remove(store);
    });
    if (inFolder) {
        const QString onDrive = mountPoint + QStringLiteral("/Documents/vorenda-store");
        QVERIFY(QDir().mkpath(onDrive) && QFile::link(onDrive, store));
    }
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QString firstDevice = stick.device();

    stick.pullOut();
    QVERIFY(pasteNote(cabinet));
    const QString told = QStringLiteral("its drive was unmounted or disconnected");
    QVERIFY2(QTest::qWaitFor([&] { return shows(told) || saysTaken(); }, 60000), qPrintable(told));
    QVERIFY(!saysTaken());
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("Not saved: ")); }, 60000));

    // The message is left waiting for its OK: once the store is back, it goes by itself.
    QVERIFY2(stick.plugIn(mountPoint), qPrintable(stick.reason()));
    QVERIFY(stick.device() != firstDevice);
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size() == 1; }, 60000));
    QVERIFY(QTest::qWaitFor([&] { return !shows(QStringLiteral("Not saved: ")) && !shows(told); }, 60000));
    QVERIFY(!saysTaken());
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size(), 1);
    // Ended as a holder ends: its lock file is gone.
    QVERIFY(!QFileInfo::exists(vorenda.store() + QStringLiteral(".vorenda.lock")));
}

// A store on a FUSE mount whose server ends (every call answers "not connected") and is
// started again: the store could not be reached, with the system's reason, and is not
// another session's; the waiting change is written once it is back.
void TestStoreLostX11::fuseServerBackIsNotTaken()
{
    const QString store = vorenda.store().chopped(1);
    const QString backing = root() + QStringLiteral("/backing");
    QDir(store).removeRecursively();
    QDir(backing).removeRecursively();
    QVERIFY(QDir().mkpath(store) && QDir().mkpath(backing));
    QProcess server;
    const QString why = mountThroughFuse(server, backing, store);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const auto unmount = qScopeGuard([&] {
        vorenda.stop();
        ::umount2(QFile::encodeName(store).constData(), MNT_DETACH);
        if (!server.waitForFinished(30000))
            server.kill();
        server.waitForFinished();
    });
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());

    server.kill();
    QVERIFY(server.waitForFinished(30000));
    QVERIFY(pasteNote(cabinet));
    const QString told = QString::fromLocal8Bit(std::strerror(ENOTCONN));
    QVERIFY2(QTest::qWaitFor([&] { return shows(told) || saysTaken(); }, 60000), qPrintable(told));
    QVERIFY(!saysTaken());
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("OK")));

    // The dead mount is removed and the server started again, at the same path.
    QCOMPARE(::umount2(QFile::encodeName(store).constData(), MNT_DETACH), 0);
    const QString again = mountThroughFuse(server, backing, store);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    const QString dataFile = backing + QStringLiteral("/Data/") + CabinetId + QStringLiteral(".dat");
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::itemsOf(dataFile).size() == 1; }, 60000));
    QVERIFY(!saysTaken());
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::itemsOf(dataFile).size(), 1);
}

// A store on a disk full at the start: the lock file could only be made empty. That is no
// other session's: the save fails for want of room, and once there is room again the
// lock file gets the holder's record and the change is saved by itself.
void TestStoreLostX11::diskFullAtTheStartIsNotTaken()
{
    const QString store = vorenda.store().chopped(1);
    QDir(store).removeRecursively();
    QVERIFY(QDir().mkpath(store));
    if (!SmallFilesystem::mount(store, 512 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mountedOn = store;
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    QVERIFY(vorenda.runOnce());
    QVERIFY(SmallFilesystem::fill(store));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QString lockFile = vorenda.store() + QStringLiteral(".vorenda.lock");
    QCOMPARE(QFileInfo(lockFile).size(), 0);

    QVERIFY(pasteNote(cabinet));
    const QString told = QStringLiteral("Vorenda could not save the cabinet \"Mine\"");
    QVERIFY2(QTest::qWaitFor([&] { return shows(told) || saysTaken(); }, 60000), qPrintable(told));
    QVERIFY(!saysTaken());
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("OK")));

    QVERIFY(QFile::remove(vorenda.store() + QStringLiteral("filler")));
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::itemsOf(vorenda.dataFile(CabinetId)).size() == 1; }, 60000));
    QVERIFY(QTest::qWaitFor(
        [&] {
            QFile file(lockFile);
            return file.open(QIODevice::ReadOnly)
                && file.readAll().split('\n').value(2) == QSysInfo::machineHostName().toUtf8();
        },
        60000));
    QVERIFY(!saysTaken());
    QVERIFY(vorenda.terminate());
}

// Keep a Copy writes beside the store, where a folder may answer slowly or not at all
// (here a FUSE server stopped while the copy is written): a window says that the copy is
// being written, every window goes on answering, and the copy is finished by itself once
// the folder answers again.
void TestStoreLostX11::windowsAnswerWhileTheCopyIsKept()
{
    const QString real = root() + QStringLiteral("/beside-real");
    const QString beside = root() + QStringLiteral("/beside");
    QDir(real).removeRecursively();
    QVERIFY(QDir().mkpath(real) && QDir().mkpath(beside));
    QProcess server;
    const QString why = mountThroughFuse(server, real, beside);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const auto unmount = qScopeGuard([&] {
        ::kill(pid_t(server.processId()), SIGCONT);
        vorenda.stop();
        ::umount2(QFile::encodeName(beside).constData(), MNT_DETACH);
        if (!server.waitForFinished(30000))
            server.kill();
        server.waitForFinished();
        vorenda.setStore(QString());
        static_cast<void>(vorenda.configure(true));
    });
    vorenda.setStore(beside + QStringLiteral("/vorenda-store/"));
    QVERIFY(vorenda.configure(true));
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(handStoreToAnotherComputer());
    QVERIFY(pasteNote(cabinet));
    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), QStringLiteral("Keep a Copy")).isNull(); }, 60000));

    QCOMPARE(::kill(pid_t(server.processId()), SIGSTOP), 0);
    QVERIFY(QTest::qWaitFor([&] { return processState(server.processId()) == 'T'; }, 30000));
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("Keep a Copy")));
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("Keeping your cabinets in a new folder")); }, 60000));
    QVERIFY2(WindowPing::answered(cabinet.toUInt()), "the cabinet does not answer the ping");
    // Escape and Enter choose nothing: the copy goes on, and the program with it.
    const TextProbe::Window waiting = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"), 60000);
    QVERIFY(!waiting.isNull());
    QVERIFY(RunningVorenda::clickAt(waiting.rect().topLeft() + QPoint(10, 10)));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape"), QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("Keeping your cabinets in a new folder")); }, 60000));
    QVERIFY(WindowPing::answered(cabinet.toUInt()));
    QCOMPARE(processState(server.processId()), 'T');
    QVERIFY(!shows(QStringLiteral("were kept in the new folder")));

    QCOMPARE(::kill(pid_t(server.processId()), SIGCONT), 0);
    QVERIFY(QTest::qWaitFor([&] { return shows(QStringLiteral("were kept in the new folder")); }, 60000));
    const QStringList kept = QDir(real).entryList({QStringLiteral("vorenda-store (kept on *")}, QDir::Dirs);
    QCOMPARE(kept.size(), 1);
    const QString copy = real + QLatin1Char('/') + kept.first() + QLatin1Char('/');
    QCOMPARE(RunningVorenda::cabinetIdsIn(copy + QStringLiteral("Vorenda.dat")), QStringList{CabinetId});
    QCOMPARE(RunningVorenda::itemsOf(copy + QStringLiteral("Data/") + CabinetId + QStringLiteral(".dat")).size(), 1);
    QVERIFY(RunningVorenda::pressUntilGone(probe, QStringLiteral("OK")));
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreLostX11)
#include "tst_storelost_x11.moc"
