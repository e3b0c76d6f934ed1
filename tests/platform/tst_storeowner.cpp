#include "SmallFilesystem.h"
#include "StoreLock.h"
#include "StoreOwner.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <functional>
#include <thread>

// A step that changes the world under the store; false when it could not be made.
using Step = std::function<bool()>;
Q_DECLARE_METATYPE(Step)

// The store folder a session writes into: it stays the one opened, by its identity, not
// by its name. A store that is unmounted, renamed away, removed or replaced is not
// written, nothing is made at its path, and it is written again once the very folder is
// back; a store whose lock another session took stays lost for the run.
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

private:
    static QString path(const QString& name) { return TestEnvironment::instance()->root() + QLatin1Char('/') + name; }
    static QString store() { return path(QStringLiteral("store")); }
};

void TestStoreOwner::init()
{
    for (const QString& name : {QStringLiteral("store"), QStringLiteral("away"), QStringLiteral("drive")})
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
    QTest::newRow("renamed away") << Step(renameAway) << int(StoreOwner::Moved)
                                  << Step(renameBack);
    QTest::newRow("replaced by a new folder")
        << Step([=] { return renameAway() && QDir().mkdir(store()); }) << int(StoreOwner::Moved)
        << Step([=] { return QDir().rmdir(store()) && renameBack(); });
    QTest::newRow("replaced by a file")
        << Step([=] {
               QFile file(store());
               return renameAway() && file.open(QIODevice::WriteOnly);
           })
        << int(StoreOwner::Moved)
        << Step([=] { return QFile::remove(store()) && renameBack(); });
    QTest::newRow("removed") << Step([] { return QDir().rmdir(store()); })
                             << int(StoreOwner::Moved) << Step();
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
    QCOMPARE(owner.loss(), StoreOwner::Unmounted);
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
    QCOMPARE(owner.loss(), StoreOwner::Moved);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreOwner)
#include "tst_storeowner.moc"
