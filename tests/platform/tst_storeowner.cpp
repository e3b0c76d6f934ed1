#include "LockHolderRecord.h"
#include "LoopDrive.h"
#include "SmallFilesystem.h"
#include "StoreLock.h"
#include "StoreOwner.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A step that changes the world under the store; false when it could not be made.
using Step = std::function<bool()>;
Q_DECLARE_METATYPE(Step)

// The store folder a session writes into: it stays the one opened, by its identity, not
// by its name. A store that is unmounted, renamed away, removed or replaced is not
// written, nothing is made at its path, and it is written again once the very folder is
// back; a store whose lock another session took stays lost for the run, and only such a
// store: whatever else stands in the lock file's place is no evidence of another holder.
// A drive plugged in again through another device is the same store. Writers on other
// threads may ask while the lock moves with the store.
class TestStoreOwner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lossFollowsTheFolderAtThePath_data();
    void lossFollowsTheFolderAtThePath();
    void unmountedDriveIsWaitedFor_data();
    void unmountedDriveIsWaitedFor();
    void takenLockIsLostForTheRun();
    void foldersAreMadeOnlyInTheHeldStore();
    void checkedFromAnotherThread();
    void lockFileIsTakenOnlyByAnotherHoldersRecord_data();
    void lockFileIsTakenOnlyByAnotherHoldersRecord();
    void diskFullAtTheStartIsNoLoss();
    void driveBackThroughAnotherDevice_data();
    void driveBackThroughAnotherDevice();
    void storeMoveWhileAnotherThreadAsks();
    void foldersTakeTheStoresGroupAndBits_data();
    void foldersTakeTheStoresGroupAndBits();

private:
    // Whether the store's lock file holds this process's whole record.
    static bool holdsOurRecord(const QString& folder)
    {
        QFile file(StoreLock::lockFilePath(folder));
        return file.open(QIODevice::ReadOnly)
            && LockHolderRecord::parse(file.readAll()).namesSameHolder(LockHolderRecord::ofThisProcess());
    }
    static QString path(const QString& name) { return TestEnvironment::instance()->root() + QLatin1Char('/') + name; }
    static QString store() { return path(QStringLiteral("store")); }
};

void TestStoreOwner::init()
{
    for (const QString& name : {QStringLiteral("store"), QStringLiteral("away"), QStringLiteral("drive"),
                                QStringLiteral("moved")})
        QDir(path(name)).removeRecursively();
    QVERIFY(QDir().mkpath(store()));
    QVERIFY(StoreOwner::ofProcess().open(store() + QLatin1Char('/')));
    QVERIFY(StoreOwner::ofProcess().isStillOurs());
}

void TestStoreOwner::cleanup()
{
    StoreLock::ofProcess().unlock();
    StoreOwner::ofProcess().close();
}

void TestStoreOwner::lossFollowsTheFolderAtThePath_data()
{
    QTest::addColumn<Step>("change");
    QTest::addColumn<int>("loss");
    QTest::addColumn<Step>("undo");

    const auto renameAway = [] { return QDir().rename(store(), path(QStringLiteral("away"))); };
    const auto renameBack = [] { return QDir().rename(path(QStringLiteral("away")), store()); };
    QTest::newRow("renamed away") << Step(renameAway) << int(StoreOwner::Unreachable)
                                  << Step(renameBack);
    QTest::newRow("replaced by a new folder")
        << Step([=] { return renameAway() && QDir().mkdir(store()); }) << int(StoreOwner::Replaced)
        << Step([=] { return QDir().rmdir(store()) && renameBack(); });
    QTest::newRow("replaced by a file")
        << Step([=] {
               QFile file(store());
               return renameAway() && file.open(QIODevice::WriteOnly);
           })
        << int(StoreOwner::Replaced)
        << Step([=] { return QFile::remove(store()) && renameBack(); });
    QTest::newRow("removed") << Step([] { return QDir().rmdir(store()); })
                             << int(StoreOwner::Unreachable) << Step();
}

void TestStoreOwner::lossFollowsTheFolderAtThePath()
{
    QFETCH(Step, change);
    QFETCH(int, loss);
    QFETCH(Step, undo);
    StoreOwner& owner = StoreOwner::ofProcess();
    QSignalSpy changes(&owner, &StoreOwner::lossChanged);

    QVERIFY(change());
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(int(owner.loss()), loss);
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(changes.count(), 1); // once for the loss, however often asked
    // Nothing is made by the store's name, nor synced through it.
    QVERIFY(!owner.makeFolder(store() + QStringLiteral("/Data")));
    QVERIFY(!QFileInfo::exists(store() + QStringLiteral("/Data")));

    if (!undo)
        return;
    QVERIFY(undo());
    QVERIFY(owner.isStillOurs());
    QCOMPARE(int(owner.loss()), int(StoreOwner::NoLoss));
    QCOMPARE(changes.count(), 2);
}

void TestStoreOwner::unmountedDriveIsWaitedFor_data()
{
    QTest::addColumn<bool>("ownFileSystem");
    QTest::newRow("a drive of its own") << true;
    QTest::newRow("a folder of the same file system") << false;
}

void TestStoreOwner::unmountedDriveIsWaitedFor()
{
    QFETCH(bool, ownFileSystem);
    // The store is a drive's folder mounted on the store's path.
    StoreOwner::ofProcess().close();
    QVERIFY(QDir().mkpath(path(QStringLiteral("drive"))));
    if (ownFileSystem && !SmallFilesystem::mount(path(QStringLiteral("drive")), 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    const auto unmountDrive = qScopeGuard([&] {
        if (ownFileSystem)
            SmallFilesystem::unmount(path(QStringLiteral("drive")));
    });
    if (!SmallFilesystem::bind(path(QStringLiteral("drive")), store()))
        QSKIP(qPrintable(QStringLiteral("no mount: ") + SmallFilesystem::why()));
    bool bound = true;
    const auto unbind = qScopeGuard([&] {
        if (bound)
            SmallFilesystem::unmount(store());
    });
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.open(store()));
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Data")));
    QVERIFY(QFileInfo(path(QStringLiteral("drive/Data"))).isDir());

    SmallFilesystem::unmount(store());
    bound = false;
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::NotMounted);
    QVERIFY(!owner.makeFolder(store() + QStringLiteral("/Cache")));
    QVERIFY(QDir(store()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    QVERIFY(SmallFilesystem::bind(path(QStringLiteral("drive")), store()));
    bound = true;
    QVERIFY(owner.isStillOurs());
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Cache")));
    QVERIFY(QFileInfo(path(QStringLiteral("drive/Cache"))).isDir());
}

void TestStoreOwner::takenLockIsLostForTheRun()
{
    StoreLock& lock = StoreLock::ofProcess();
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.isStillOurs());

    // Another session found our record stale and made the lock file anew.
    const QString lockFile = StoreLock::lockFilePath(store());
    const QString ours = lockFile + QStringLiteral(".ours");
    QVERIFY(QFile::rename(lockFile, ours));
    QFile theirs(lockFile);
    QVERIFY(theirs.open(QIODevice::WriteOnly));
    QVERIFY(theirs.write("4242\nvorenda\nothercomp\n12345\nboot\n") > 0);
    theirs.close();
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::Taken);
    QCOMPARE(owner.lockHolderHost(), QStringLiteral("othercomp"));

    // Even where our file comes back, this session writes no more.
    QVERIFY(QFile::remove(lockFile));
    QVERIFY(QFile::rename(ours, lockFile));
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::Taken);
    // Who took it is told as the check found it: a window asking reads no file, which a
    // store that does not answer would make it wait for.
    QCOMPARE(owner.lockHolderHost(), QStringLiteral("othercomp"));
}

void TestStoreOwner::foldersAreMadeOnlyInTheHeldStore()
{
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Data")));
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Data"))); // there already
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Styles/Patterns")));
    QVERIFY(QFileInfo(store() + QStringLiteral("/Styles/Patterns")).isDir());
    QVERIFY(!owner.makeFolder(path(QStringLiteral("elsewhere"))));
    QVERIFY(!owner.makeFolder(store() + QStringLiteral("/../elsewhere")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("elsewhere"))));
    QVERIFY(owner.contains(store() + QStringLiteral("/Data/x.dat")));
    QVERIFY(!owner.contains(store() + QStringLiteral("x/Data")));
    QVERIFY(owner.syncFolderOf(store() + QStringLiteral("/Vorenda.dat")));
    QVERIFY(owner.syncFolderOf(store() + QStringLiteral("/Data/x.dat")));
    QVERIFY(!owner.syncFolderOf(path(QStringLiteral("other.dat"))));
}

void TestStoreOwner::checkedFromAnotherThread()
{
    // A cache writer off the GUI thread asks too; the change is told on the GUI thread.
    StoreOwner& owner = StoreOwner::ofProcess();
    QSignalSpy changes(&owner, &StoreOwner::lossChanged);
    QVERIFY(QDir().rename(store(), path(QStringLiteral("away"))));
    bool ours = true;
    std::thread writer([&] { ours = owner.isStillOurs(); });
    writer.join();
    QVERIFY(!ours);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(owner.loss(), StoreOwner::Unreachable);
}

void TestStoreOwner::lockFileIsTakenOnlyByAnotherHoldersRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("emptied") << QStringLiteral("empty") << false;
    QTest::newRow("cut short") << QStringLiteral("cut short") << false;
    QTest::newRow("removed") << QStringLiteral("removed") << false;
    QTest::newRow("a new empty file") << QStringLiteral("new empty") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("a pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("unreadable, not a record") << QStringLiteral("unreadable") << false;
    QTest::newRow("no descriptor free") << QStringLiteral("no descriptor") << false;
    QTest::newRow("another holder's record") << QStringLiteral("other") << true;
}

// What stands in the lock file's place, or a read of it that fails, is no evidence of
// another holder: the store is not taken, and once the obstacle is gone the lock is ours
// again with our whole record. Only another holder's whole record takes it.
void TestStoreOwner::lockFileIsTakenOnlyByAnotherHoldersRecord()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    StoreLock& lock = StoreLock::ofProcess();
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.isStillOurs());
    const QString lockFile = StoreLock::lockFilePath(store());
    const QByteArray name = QFile::encodeName(lockFile);
    std::function<void()> undo = [] {};
    if (kind == QLatin1String("empty") || kind == QLatin1String("cut short")) {
        QFile file(lockFile);
        QVERIFY(file.resize(kind == QLatin1String("empty") ? 0 : file.size() / 2));
    } else if (kind == QLatin1String("removed")) {
        QVERIFY(QFile::remove(lockFile));
    } else if (kind == QLatin1String("new empty")) {
        QVERIFY(QFile::remove(lockFile));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(lockFile) && QDir().mkdir(lockFile));
        undo = [=] { QDir().rmdir(lockFile); };
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(lockFile));
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        undo = [=] { QFile::remove(lockFile); };
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(QFile::remove(lockFile));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("4242\nvor") > 0);
        file.close();
        QCOMPARE(::chmod(name.constData(), 0), 0);
        undo = [=] { ::chmod(name.constData(), 0644); };
    } else if (kind == QLatin1String("no descriptor")) {
        // Every descriptor the process may have is taken: a moment of a busy program.
        struct rlimit limit = {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const int highest = ::dup(0);
        QVERIFY(highest >= 0);
        ::close(highest);
        struct rlimit tight = limit;
        tight.rlim_cur = rlim_t(highest);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        undo = [=] { ::setrlimit(RLIMIT_NOFILE, &limit); };
    } else {
        LockHolderRecord other = LockHolderRecord::ofThisProcess();
        other.host = QStringLiteral("othercomp");
        QVERIFY(QFile::remove(lockFile));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(other.text()) > 0);
    }
    auto undoOnce = qScopeGuard([&] { undo(); });
    const bool ours = owner.isStillOurs();
    const StoreOwner::Loss loss = owner.loss();
    undoOnce.dismiss();
    undo();
    if (taken) {
        QVERIFY(!ours);
        QCOMPARE(owner.loss(), StoreOwner::Taken);
        QCOMPARE(owner.lockHolderHost(), QStringLiteral("othercomp"));
        return;
    }
    QVERIFY2(loss != StoreOwner::Taken, qPrintable(kind));
    // Back by itself, without another open: the lock is ours, with our record.
    QVERIFY(owner.isStillOurs());
    QVERIFY(holdsOurRecord(store()));
    QVERIFY(lock.isStillHeld());
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Data")));
}

// A store on a disk that was full at the start: its lock file could be made only empty.
// It is this session's all the same, and gets our record once there is room.
void TestStoreOwner::diskFullAtTheStartIsNoLoss()
{
    StoreOwner::ofProcess().close();
    if (!SmallFilesystem::mount(store(), 256 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    const auto unmount = qScopeGuard([] { SmallFilesystem::unmount(store()); });
    QVERIFY(SmallFilesystem::fill(store()));
    StoreLock& lock = StoreLock::ofProcess();
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QCOMPARE(QFileInfo(StoreLock::lockFilePath(store())).size(), 0);
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.open(store()));
    QVERIFY(owner.isStillOurs());
    QVERIFY(owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::NoLoss);

    QVERIFY(QFile::remove(store() + QStringLiteral("/filler")));
    QVERIFY(owner.isStillOurs());
    QVERIFY(holdsOurRecord(store()));
    QVERIFY(lock.refresh());
}

void TestStoreOwner::driveBackThroughAnotherDevice_data()
{
    QTest::addColumn<QString>("below"); // the store's folder on the drive
    QTest::newRow("at the drive's root") << QString();
    QTest::newRow("in a folder on the drive") << QStringLiteral("/Documents/store");
}

// A drive pulled out (unmounted lazily while the store's folder is held open) and
// plugged in again: it comes back through a new loop device, as the old one is still
// held. The store is known by what it holds, opened and locked anew on the new device,
// and written there; while away it was not mounted, not taken.
void TestStoreOwner::driveBackThroughAnotherDevice()
{
    QFETCH(QString, below);
    StoreOwner::ofProcess().close();
    const QString drive = path(QStringLiteral("drive"));
    QVERIFY(QDir().mkpath(drive));
    LoopDrive stick(path(QStringLiteral("stick.img")));
    if (!stick.plugIn(drive))
        QSKIP(qPrintable(QStringLiteral("no loop drive: ") + stick.reason()));
    const QString folder = drive + below;
    QVERIFY(QDir().mkpath(folder));
    StoreLock& lock = StoreLock::ofProcess();
    QCOMPARE(lock.lock(folder), StoreLock::Locked);
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.open(folder));
    QVERIFY(owner.makeFolder(folder + QStringLiteral("/Data")));
    const QString firstDevice = stick.device();

    stick.pullOut();
    QVERIFY(!owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::NotMounted);
    QVERIFY(!owner.makeFolder(folder + QStringLiteral("/Cache")));

    QVERIFY2(stick.plugIn(drive), qPrintable(stick.reason()));
    QVERIFY(stick.device() != firstDevice);
    QVERIFY(owner.isStillOurs());
    QCOMPARE(owner.loss(), StoreOwner::NoLoss);
    QVERIFY(owner.makeFolder(folder + QStringLiteral("/Cache")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Cache")).isDir());
    QVERIFY(holdsOurRecord(folder));
    QVERIFY(lock.isStillHeld());
    QVERIFY(lock.refresh());
    lock.unlock();
    owner.close();
    QVERIFY(!QFile::exists(StoreLock::lockFilePath(folder)));
    stick.pullOut();
}

// The lock moves with the store on the GUI thread while the cache's worker asks
// whether the store is ours: the lock is held throughout, so every answer is yes.
void TestStoreOwner::storeMoveWhileAnotherThreadAsks()
{
    const QString moved = path(QStringLiteral("moved"));
    QVERIFY(QDir().mkpath(moved));
    StoreLock& lock = StoreLock::ofProcess();
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    StoreOwner& owner = StoreOwner::ofProcess();
    std::atomic<bool> moving {true};
    std::atomic<int> asked {0};
    std::atomic<int> refused {0};
    std::thread worker([&] {
        while (moving || asked < 100) {
            if (!owner.makeFolder(store() + QStringLiteral("/Cache")) || !owner.isStillOurs())
                ++refused;
            ++asked;
        }
    });
    for (int move = 0; move < 300; ++move) {
        QCOMPARE(lock.lock(move % 2 ? store() : moved), StoreLock::Locked);
        QVERIFY(lock.isStillHeld());
    }
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    moving = false;
    worker.join();
    QVERIFY(asked > 0);
    QCOMPARE(refused.load(), 0);
    QCOMPARE(owner.loss(), StoreOwner::NoLoss);
}

void TestStoreOwner::foldersTakeTheStoresGroupAndBits_data()
{
    QTest::addColumn<uint>("mode");
    QTest::newRow("group-writable") << uint(0775);
    QTest::newRow("group-writable, new files in its group") << uint(02775);
    QTest::newRow("the owner's alone") << uint(0700);
}

// A store a group shares: folders made in it take its group and its bits, whatever the
// maker's umask, so that another member's session can write them.
void TestStoreOwner::foldersTakeTheStoresGroupAndBits()
{
    QFETCH(uint, mode);
    const gid_t group = ::getegid() == 0 ? 4321 : ::getegid();
    const QByteArray name = QFile::encodeName(store());
    QCOMPARE(::chown(name.constData(), uid_t(-1), group), 0);
    QCOMPARE(::chmod(name.constData(), mode), 0);
    const mode_t umask = ::umask(022);
    const auto restore = qScopeGuard([=] { ::umask(umask); });
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.makeFolder(store() + QStringLiteral("/Data/Styles")));
    for (const QString& made : {QStringLiteral("/Data"), QStringLiteral("/Data/Styles")}) {
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(store() + made).constData(), &info), 0);
        QCOMPARE(info.st_gid, group);
        QCOMPARE(uint(info.st_mode & 07777), mode);
    }
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreOwner)
#include "tst_storeowner.moc"
