#include "LockHolderRecord.h"
#include "SmallFilesystem.h"
#include "StoreLock.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QSysInfo>

#include <atomic>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The store folder's lock: one holder at a time, a lock left behind by an ended holder
// or copied along with the store taken over, and nothing left once it is given up.
// Whatever stands at the lock file's path, the store is held and nothing is written
// but the lock file of our own.
class TestStoreLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneHolderAtATime();
    void leftLockIsTakenOver_data();
    void leftLockIsTakenOver();
    void grantedLockIsRefusedWhileItsRecordNamesAHolder_data();
    void grantedLockIsRefusedWhileItsRecordNamesAHolder();
    void followsTheStoreAndFreesTheOldOne();
    void folderWithoutRoomForALockIsUnavailable();
    void secondNameOfAnotherFileIsReplaced();
    void notAFileOfOursAtItsPath_data();
    void notAFileOfOursAtItsPath();
    void heldWhateverStandsAtItsPath_data();
    void heldWhateverStandsAtItsPath();
    void lockOfAnotherUserIsHeldElsewhere();
    void readOnlyStoreWithWritableDataIsUnavailable_data();
    void readOnlyStoreWithWritableDataIsUnavailable();
    void swappedInLinkNeverGetsAWrite_data();
    void swappedInLinkNeverGetsAWrite();

private:
    QString lockFile() const { return StoreLock::lockFilePath(store()); }
    // A file outside the store that nothing may write.
    QString otherFile() const { return TestEnvironment::instance()->root() + QStringLiteral("/other"); }
    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    // What stands at `path`, as lstat(2) tells it: the kind and the identity.
    static QString standing(const QString& path)
    {
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return QStringLiteral("(nothing)");
        return QStringLiteral("%1 %2:%3").arg(info.st_mode, 0, 8).arg(info.st_dev).arg(info.st_ino);
    }
    static const QByteArray otherText;
    QString store(const QString& name = QStringLiteral("store")) const
    {
        return TestEnvironment::instance()->root() + QLatin1Char('/') + name;
    }
};

const QByteArray TestStoreLock::otherText = QByteArrayLiteral("what another program keeps\n");

void TestStoreLock::init()
{
    QFile other(otherFile());
    QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(other.write(otherText), qint64(otherText.size()));
    other.close();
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

void TestStoreLock::grantedLockIsRefusedWhileItsRecordNamesAHolder_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<qint64>("age"); // seconds since the record was last touched
    QTest::addColumn<bool>("held");
    const LockHolderRecord self = LockHolderRecord::ofThisProcess();
    // The parent of this test runs as long as the test does.
    LockHolderRecord live = self;
    live.pid = ::getppid();
    live.startTime = LockHolderRecord::startTimeOf(live.pid);
    QVERIFY(live.startTime != 0);
    const auto changed = [](LockHolderRecord record, const std::function<void(LockHolderRecord&)>& change) {
        change(record);
        return record.text();
    };
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    QVERIFY(pidMax.open(QIODevice::ReadOnly));
    const qint64 noProcess = pidMax.readAll().trimmed().toLongLong() + 1;
    LockHolderRecord far = live;
    far.host = QStringLiteral("far-away-host");
    far.bootId = "another-boot";

    QTest::newRow("live process here") << live.text() << qint64(0) << true;
    QTest::newRow("live process here, untouched for long") << live.text() << qint64(3600) << true;
    QTest::newRow("ended process here") << changed(live, [&](LockHolderRecord& r) { r.pid = noProcess; })
                                        << qint64(0) << false;
    QTest::newRow("process id used again") << changed(live, [](LockHolderRecord& r) { ++r.startTime; })
                                           << qint64(0) << false;
    QTest::newRow("earlier boot here") << changed(live, [](LockHolderRecord& r) { r.bootId = "earlier-boot"; })
                                       << qint64(0) << false;
    QTest::newRow("this process (a copied store)") << self.text() << qint64(0) << false;
    QTest::newRow("fresh, elsewhere") << far.text() << qint64(LockHolderRecord::refreshSeconds) << true;
    QTest::newRow("stale, elsewhere") << far.text() << qint64(LockHolderRecord::staleSeconds + 60) << false;
    QTest::newRow("clock elsewhere ahead") << far.text() << qint64(-600) << true;
    QTest::newRow("garbage") << QByteArray("\xff\xfe<not a record>\n\n\n\n\n\n") << qint64(0) << false;
    QTest::newRow("cut short") << live.text().left(live.text().lastIndexOf('\n', -2) + 1) << qint64(0) << false;
}

// The lock file's flock is granted, as a file system without lock forwarding grants it
// (here no process holds it): its record decides. A holder it names keeps its file as it
// is and is named; a record naming none is taken over.
void TestStoreLock::grantedLockIsRefusedWhileItsRecordNamesAHolder()
{
    QFETCH(QByteArray, record);
    QFETCH(qint64, age);
    QFETCH(bool, held);
    QFile file(lockFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(record), qint64(record.size()));
    file.close();
    const qint64 touched = QDateTime::currentSecsSinceEpoch() - age;
    const struct timespec times[2] = {{touched, 0}, {touched, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockFile()).constData(), times, 0), 0);
    const QString before = standing(lockFile());

    StoreLock lock;
    const StoreLock::Result result = lock.lock(store());
    if (held) {
        QCOMPARE(result, StoreLock::HeldElsewhere);
        QCOMPARE(lock.holderHost(), LockHolderRecord::parse(record).host);
        QVERIFY(!lock.holdsFolder());
        QCOMPARE(standing(lockFile()), before);
        QCOMPARE(contentsOf(lockFile()), record);
    } else {
        QCOMPARE(result, StoreLock::Locked);
        QCOMPARE(LockHolderRecord::parse(contentsOf(lockFile())).text(), LockHolderRecord::ofThisProcess().text());
        // Kept fresh through its own descriptor.
        const struct timespec longAgo[2] = {{1000, 0}, {1000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockFile()).constData(), longAgo, 0), 0);
        QVERIFY(lock.refresh());
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(lockFile()).constData(), &info), 0);
        QVERIFY(info.st_mtim.tv_sec > 1000);
        lock.unlock();
        QVERIFY(!lock.refresh());
    }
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

// A lock file of ours that is another file's name too (a link made by a backup that
// links unchanged files, say) is taken over like any left behind, without a byte
// written into the other file.
void TestStoreLock::secondNameOfAnotherFileIsReplaced()
{
    QCOMPARE(::link(QFile::encodeName(otherFile()).constData(), QFile::encodeName(lockFile()).constData()), 0);
    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QCOMPARE(contentsOf(otherFile()), otherText);
    QVERIFY(standing(otherFile()) != standing(lockFile()));
    QCOMPARE(contentsOf(lockFile()).split('\n').value(0), QByteArray::number(QCoreApplication::applicationPid()));
}

void TestStoreLock::notAFileOfOursAtItsPath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("obstacle");
    QTest::newRow("folder") << QStringLiteral("folder") << int(StoreLock::NotAFile);
    QTest::newRow("dangling link") << QStringLiteral("dangling link") << int(StoreLock::NotAFile);
    QTest::newRow("link to another file") << QStringLiteral("link") << int(StoreLock::NotAFile);
    QTest::newRow("pipe") << QStringLiteral("pipe") << int(StoreLock::NotAFile);
    QTest::newRow("file of another user") << QStringLiteral("foreign") << int(StoreLock::NotOwnFile);
}

// No lock file of ours can be had: the lock is Unavailable (never Locked, never a hang
// on a pipe), nothing is written anywhere, and what stands there stays. The folder's
// own lock is still held, so that another session on this computer finds it in use.
void TestStoreLock::notAFileOfOursAtItsPath()
{
    QFETCH(QString, kind);
    QFETCH(int, obstacle);
    const QByteArray path = QFile::encodeName(lockFile());
    const QByteArray elsewhere = QFile::encodeName(otherFile());
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(lockFile()));
    } else if (kind == QLatin1String("dangling link")) {
        QCOMPARE(::symlink("gone", path.constData()), 0);
    } else if (kind == QLatin1String("link")) {
        QCOMPARE(::symlink(elsewhere.constData(), path.constData()), 0);
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else {
        if (::geteuid() != 0)
            QSKIP("making a file of another user needs root");
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4242\nvorenda\nfar-away-host\n");
        file.close();
        QCOMPARE(::chmod(path.constData(), 0600), 0);
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    }
    const QString before = standing(lockFile());
    const QByteArray text = kind == QLatin1String("foreign") ? contentsOf(lockFile()) : QByteArray();

    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Unavailable);
    QCOMPARE(int(lock.obstacle()), obstacle);
    QVERIFY(!lock.isLocked());
    QVERIFY(lock.holdsFolder());
    StoreLock other;
    QCOMPARE(other.lock(store()), StoreLock::HeldElsewhere);
    QCOMPARE(other.holderHost(), QSysInfo::machineHostName());

    lock.unlock();
    QCOMPARE(standing(lockFile()), before);
    QCOMPARE(contentsOf(otherFile()), otherText);
    if (!text.isEmpty())
        QCOMPARE(contentsOf(lockFile()), text);
    QCOMPARE(other.lock(store()), StoreLock::Unavailable);
}

void TestStoreLock::heldWhateverStandsAtItsPath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nothing") << QString();
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("new lock file") << QStringLiteral("file");
    QTest::newRow("link to another file") << QStringLiteral("link");
}

// The lock file of the holder is taken away or replaced: the folder's own lock still
// keeps every other start on this computer out, and the holder's end removes only its
// own file.
void TestStoreLock::heldWhateverStandsAtItsPath()
{
    QFETCH(QString, kind);
    StoreLock holder;
    QCOMPARE(holder.lock(store()), StoreLock::Locked);
    QVERIFY(holder.holdsFolder());
    QVERIFY(QFile::remove(lockFile()));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(lockFile()));
    } else if (kind == QLatin1String("file")) {
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(otherFile(), lockFile()));
    }
    const QString before = standing(lockFile());

    StoreLock second;
    QCOMPARE(second.lock(store()), StoreLock::HeldElsewhere);
    QCOMPARE(second.holderHost(), QSysInfo::machineHostName());
    QVERIFY(!second.isLocked());
    QVERIFY(!second.holdsFolder());
    QCOMPARE(standing(lockFile()), before);

    holder.unlock();
    QCOMPARE(standing(lockFile()), before);
    QCOMPARE(contentsOf(otherFile()), otherText);
}

// A lock file that another user's program made and holds, which this user may not write
// (or may, as root, but must not take as its own): held, not merely unavailable.
void TestStoreLock::lockOfAnotherUserIsHeldElsewhere()
{
    if (::geteuid() != 0)
        QSKIP("making a file of another user needs root");
    QFile file(lockFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("4242\nvorenda\nfar-away-host\n");
    file.close();
    const QByteArray path = QFile::encodeName(lockFile());
    QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    const int held = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    StoreLock lock;
    const StoreLock::Result result = lock.lock(store());
    const QString host = lock.holderHost();
    ::close(held);
    QCOMPARE(result, StoreLock::HeldElsewhere);
    QCOMPARE(host, QStringLiteral("far-away-host"));
    QVERIFY(!lock.holdsFolder());
    // Given up there, it is merely another user's file.
    QCOMPARE(lock.lock(store()), StoreLock::Unavailable);
    QCOMPARE(lock.obstacle(), StoreLock::NotOwnFile);
}

void TestStoreLock::readOnlyStoreWithWritableDataIsUnavailable_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("no lock file") << false;
    QTest::newRow("a lock file left behind") << true;
}

// The store's own folder is read-only while its Data folder is writable: the cabinets
// could be saved, but no lock file can be made or taken over.
void TestStoreLock::readOnlyStoreWithWritableDataIsUnavailable()
{
    QFETCH(bool, left);
    const QString data = store() + QStringLiteral("/Data");
    if (!SmallFilesystem::mount(store(), 64 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    QVERIFY(QDir().mkpath(data));
    QVERIFY(SmallFilesystem::mount(data, 64 * 1024));
    if (left) {
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4242\nvorenda\nfar-away-host\n");
    }
    QVERIFY(SmallFilesystem::setReadOnly(store(), true));
    QVERIFY(QFile(data + QStringLiteral("/cabinet.dat")).open(QIODevice::WriteOnly));

    StoreLock lock;
    const StoreLock::Result result = lock.lock(store());
    const StoreLock::Obstacle obstacle = lock.obstacle();
    const int errorNumber = lock.errorNumber();
    lock.unlock();
    SmallFilesystem::unmount(data);
    SmallFilesystem::unmount(store());
    QCOMPARE(result, StoreLock::Unavailable);
    QCOMPARE(obstacle, StoreLock::CannotCreate);
    QCOMPARE(errorNumber, EROFS);
}

void TestStoreLock::swappedInLinkNeverGetsAWrite_data()
{
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("hard link") << false;
}

// While the lock is taken and given up again and again, another thread keeps putting a
// link to another file in the lock file's place (renamed over it, as a program that
// wants that file written would) and taking it away again. Whatever the order the two
// meet in, the other file is never written and never loses its name.
void TestStoreLock::swappedInLinkNeverGetsAWrite()
{
    QFETCH(bool, symbolic);
    const QByteArray path = QFile::encodeName(lockFile());
    const QByteArray other = QFile::encodeName(otherFile());
    const QByteArray staged = QFile::encodeName(store() + QStringLiteral("/staged"));
    const auto swapIn = [&] {
        const int made =
            symbolic ? ::symlink(other.constData(), staged.constData()) : ::link(other.constData(), staged.constData());
        const bool swapped = made == 0 && ::rename(staged.constData(), path.constData()) == 0;
        ::unlink(staged.constData());
        return swapped;
    };
    // A link stands there when the tries begin; they are counted, not timed.
    QVERIFY(swapIn());
    const int tries = 3000;
    std::atomic<bool> done(false);
    int locked = 0;
    std::thread locker([&] {
        StoreLock lock;
        for (int i = 0; i < tries; ++i) {
            if (lock.lock(store()) == StoreLock::Locked)
                ++locked;
            lock.unlock();
        }
        done = true;
    });
    int swaps = 1;
    while (!done) {
        if (swapIn())
            ++swaps;
        ::unlink(path.constData());
    }
    locker.join();
    qInfo("%d of %d tries locked, %d links swapped in", locked, tries, swaps);
    QCOMPARE(contentsOf(otherFile()), otherText);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreLock)
#include "tst_storelock.moc"
