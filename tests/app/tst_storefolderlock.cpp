#include "StoreFolderLock.h"
#include "StoreLock.h"
#include "TestEnvironment.h"

#include "StoreWriter.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>

// The store folder's lock when the store moves: it follows a folder it can hold, and
// where it cannot, what was held stays held and the user is told (here, without a
// display, on standard error: no window waits for an answer).
class TestStoreFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void followsAMovedStore();
    void keepsTheOldLockWhereTheNewCannotBeHad();
    void followsNothingWhereNothingWasHeld();
    void followsOnceARecordOfAnotherComputerStoodStill();
    // Last: it starts the writer thread, which stays for the rest of the process.
    void followsOnTheWriterWhileTheEventLoopGoesOn();

private:
    QString folder(const QString& name) const { return TestEnvironment::instance()->root() + QLatin1Char('/') + name; }
};

void TestStoreFolderLock::initTestCase()
{
    // Records of other computers are watched for two periods of 0.1 s.
    qputenv("VORENDA_LOCK_REFRESH_MS", "100");
}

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

// The new folder holds the lock file of a program on another computer that was never
// given up, dated a year ahead: the lock follows once the record stood still while it was
// watched, and the old folder is free again.
void TestStoreFolderLock::followsOnceARecordOfAnotherComputerStoodStill()
{
    QCOMPARE(StoreLock::ofProcess().lock(folder(QStringLiteral("old"))), StoreLock::Locked);
    const QString left = StoreLock::lockFilePath(folder(QStringLiteral("new")));
    QFile file(left);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("4242\nvorenda\nfar-away-host\n777\nanother-boot\n000000000003\n");
    QVERIFY(file.flush());
    const qint64 yearAhead = QDateTime::currentSecsSinceEpoch() + 365 * 24 * 3600;
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(yearAhead), QFileDevice::FileModificationTime));
    file.close();

    StoreFolderLock::follow(folder(QStringLiteral("new")));
    QVERIFY(StoreLock::ofProcess().isLocked());
    QVERIFY(StoreLock::ofProcess().isStillHeld());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    StoreLock other;
    QCOMPARE(other.lock(folder(QStringLiteral("old"))), StoreLock::Locked);
}

// The lock is taken where the store moved by the writer, the one thread that waits on a
// store: while the writer is held (a new folder that does not answer), the lock is not
// taken on the GUI thread, whose event loop goes on; once the writer is free it follows.
void TestStoreFolderLock::followsOnTheWriterWhileTheEventLoopGoesOn()
{
    QCOMPARE(StoreLock::ofProcess().lock(folder(QStringLiteral("old"))), StoreLock::Locked);
    StoreWriter& writer = StoreWriter::ofProcess();
    writer.start();
    QSemaphore held;
    const auto release = qScopeGuard([&held] {
        if (held.available() == 0)
            held.release();
    });
    writer.submit(QStringLiteral("hold"), [&held] { held.acquire(); });
    QTRY_COMPARE(writer.runningKey(), QStringLiteral("hold"));
    bool lockedMeanwhile = true;
    bool loopWent = false;
    QTimer::singleShot(0, [&] {
        loopWent = true;
        lockedMeanwhile = QFile::exists(StoreLock::lockFilePath(folder(QStringLiteral("new"))));
        held.release();
    });
    StoreFolderLock::follow(folder(QStringLiteral("new")));
    QVERIFY(loopWent);
    QVERIFY(!lockedMeanwhile);
    StoreLock other;
    QCOMPARE(other.lock(folder(QStringLiteral("new"))), StoreLock::HeldElsewhere);
    QCOMPARE(other.lock(folder(QStringLiteral("old"))), StoreLock::Locked);
}

VORENDA_TEST_MAIN(TestStoreFolderLock)
#include "tst_storefolderlock.moc"
