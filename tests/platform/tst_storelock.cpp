#include "StoreLock.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QSysInfo>

// The store folder's lock: one holder at a time, a lock left behind by an ended holder
// or copied along with the store taken over, and nothing left once it is given up.
class TestStoreLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneHolderAtATime();
    void leftLockIsTakenOver_data();
    void leftLockIsTakenOver();
    void followsTheStoreAndFreesTheOldOne();
    void folderWithoutRoomForALockIsUnavailable();

private:
    QString store(const QString& name = QStringLiteral("store")) const
    {
        return TestEnvironment::instance()->root() + QLatin1Char('/') + name;
    }
};

void TestStoreLock::init()
{
    for (const QString& name : {QStringLiteral("store"), QStringLiteral("moved")}) {
        QDir(store(name)).removeRecursively();
        QVERIFY(QDir().mkpath(store(name)));
    }
}

void TestStoreLock::oneHolderAtATime()
{
    StoreLock first;
    QCOMPARE(first.lock(store()), StoreLock::Locked);
    QVERIFY(first.isLocked());
    QCOMPARE(first.lock(store()), StoreLock::Locked); // held already

    StoreLock second;
    const QString lockFile = StoreLock::lockFilePath(store());
    QFile before(lockFile);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    QCOMPARE(second.lock(store()), StoreLock::HeldElsewhere);
    QCOMPARE(second.holderHost(), QSysInfo::machineHostName());
    QVERIFY(!second.isLocked());
    QFile after(lockFile);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), text); // the refused one writes nothing

    first.unlock();
    QVERIFY(!QFile::exists(lockFile));
    QCOMPARE(second.lock(store()), StoreLock::Locked);
}

void TestStoreLock::leftLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("left");
    // What a killed holder leaves, and what a copy of the store taken while this process ran holds.
    QTest::newRow("of another host") << QByteArray("4242\nvorenda\nfar-away-host\n");
    QTest::newRow("of this process") << QByteArray::number(QCoreApplication::applicationPid()) + "\nvorenda\n"
            + QSysInfo::machineHostName().toUtf8() + '\n';
    QTest::newRow("empty") << QByteArray();
}

void TestStoreLock::leftLockIsTakenOver()
{
    QFETCH(QByteArray, left);
    QFile file(StoreLock::lockFilePath(store()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(left);
    file.close();

    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray::number(QCoreApplication::applicationPid()));
    QCOMPARE(lines.value(2), QSysInfo::machineHostName().toUtf8());
}

void TestStoreLock::followsTheStoreAndFreesTheOldOne()
{
    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QCOMPARE(lock.lock(store(QStringLiteral("moved"))), StoreLock::Locked);
    QVERIFY(!QFile::exists(StoreLock::lockFilePath(store())));
    QVERIFY(QFile::exists(StoreLock::lockFilePath(store(QStringLiteral("moved")))));
    StoreLock other;
    QCOMPARE(other.lock(store()), StoreLock::Locked);
}

void TestStoreLock::folderWithoutRoomForALockIsUnavailable()
{
    // No lock file can be made where no file can be saved either.
    StoreLock lock;
    QCOMPARE(lock.lock(store() + QStringLiteral("/missing")), StoreLock::Unavailable);
    QVERIFY(!lock.isLocked());
}

VORENDA_TEST_MAIN(TestStoreLock)
#include "tst_storelock.moc"
