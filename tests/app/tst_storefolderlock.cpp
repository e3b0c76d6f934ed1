#include "StoreFolderLock.h"
#include "StoreLock.h"
#include "TestEnvironment.h"

#include <QDir>

// The store folder's lock when the store moves: it follows a folder it can hold, and
// where it cannot, what was held stays held and the user is told (here, without a
// display, on standard error: no window waits for an answer).
class TestStoreFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsAMovedStore();
    void keepsTheOldLockWhereTheNewCannotBeHad();
    void followsNothingWhereNothingWasHeld();

private:
    QString folder(const QString& name) const { return TestEnvironment::instance()->root() + QLatin1Char('/') + name; }
};

void TestStoreFolderLock::init()
{
    for (const QString& name : {QStringLiteral("old"), QStringLiteral("new")}) {
        QDir(folder(name)).removeRecursively();
        QVERIFY(QDir().mkpath(folder(name)));
    }
}

void TestStoreFolderLock::cleanup()
{
    StoreLock::ofProcess().unlock();
}

void TestStoreFolderLock::followsAMovedStore()
{
    QCOMPARE(StoreLock::ofProcess().lock(folder(QStringLiteral("old"))), StoreLock::Locked);
    StoreFolderLock::follow(folder(QStringLiteral("new")));
    StoreLock other;
    QCOMPARE(other.lock(folder(QStringLiteral("new"))), StoreLock::HeldElsewhere);
    QCOMPARE(other.lock(folder(QStringLiteral("old"))), StoreLock::Locked);
}

void TestStoreFolderLock::keepsTheOldLockWhereTheNewCannotBeHad()
{
    QCOMPARE(StoreLock::ofProcess().lock(folder(QStringLiteral("old"))), StoreLock::Locked);
    QVERIFY(QDir().mkpath(StoreLock::lockFilePath(folder(QStringLiteral("new")))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("The new Store Folder .*new cannot be locked")));
    StoreFolderLock::follow(folder(QStringLiteral("new")));
    QVERIFY(StoreLock::ofProcess().isLocked());
    StoreLock other;
    QCOMPARE(other.lock(folder(QStringLiteral("old"))), StoreLock::HeldElsewhere);
    QCOMPARE(other.lock(folder(QStringLiteral("new"))), StoreLock::Unavailable);
}

void TestStoreFolderLock::followsNothingWhereNothingWasHeld()
{
    // Nothing held (a read-only configuration takes no lock): no lock is made where the store moves.
    StoreFolderLock::follow(folder(QStringLiteral("new")));
    QVERIFY(!StoreLock::ofProcess().isLocked());
    QVERIFY(!QFile::exists(StoreLock::lockFilePath(folder(QStringLiteral("new")))));
}

VORENDA_TEST_MAIN(TestStoreFolderLock)
#include "tst_storefolderlock.moc"
