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
#include <grp.h>
#include <sys/wait.h>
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
    void initTestCase();
    void init();
    void oneHolderAtATime();
    void leftLockIsTakenOver_data();
    void leftLockIsTakenOver();
    void grantedLockIsRefusedWhileItsRecordNamesAHolder_data();
    void grantedLockIsRefusedWhileItsRecordNamesAHolder();
    void recordOfAnotherComputerIsTakenOnlyWhenItStoodStill_data();
    void recordOfAnotherComputerIsTakenOnlyWhenItStoodStill();
    void lockTakenAwayIsNeverWrittenAgain_data();
    void lockTakenAwayIsNeverWrittenAgain();
    void lockIsLostOnlyToAnotherHoldersRecord_data();
    void lockIsLostOnlyToAnotherHoldersRecord();
    void leftLockOfAnotherUserIsTakenOver_data();
    void leftLockOfAnotherUserIsTakenOver();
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
    // The record of a live process here other than this one: the parent of this test,
    // which runs as long as the test does.
    static LockHolderRecord liveHolder()
    {
        LockHolderRecord live = LockHolderRecord::ofThisProcess();
        live.pid = ::getppid();
        live.startTime = LockHolderRecord::startTimeOf(live.pid);
        return live;
    }
    // A process id that no process has.
    static qint64 unusedPid()
    {
        QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
        return pidMax.open(QIODevice::ReadOnly) ? pidMax.readAll().trimmed().toLongLong() + 1 : 4194305;
    }
    // Writes `text` into the lock file and dates it `touched` (seconds since the epoch).
    void writeLockFile(const QByteArray& text, qint64 touched) const
    {
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(text), qint64(text.size()));
        QVERIFY(file.resize(text.size()));
        file.close();
        const struct timespec times[2] = {{time_t(touched), 0}, {time_t(touched), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockFile()).constData(), times, 0), 0);
    }
    QString store(const QString& name = QStringLiteral("store")) const
    {
        return TestEnvironment::instance()->root() + QLatin1Char('/') + name;
    }
};

const QByteArray TestStoreLock::otherText = QByteArrayLiteral("what another program keeps\n");

void TestStoreLock::initTestCase()
{
    // Records of other computers are watched for two periods of 0.2 s.
    qputenv("VORENDA_LOCK_REFRESH_MS", "200");
    QCOMPARE(StoreLock::watchMilliseconds(), 400);
    QVERIFY(liveHolder().startTime != 0);
}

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
    QTest::addColumn<int>("result");
    const LockHolderRecord self = LockHolderRecord::ofThisProcess();
    const LockHolderRecord live = liveHolder();
    const auto changed = [](LockHolderRecord record, const std::function<void(LockHolderRecord&)>& change) {
        change(record);
        return record.text();
    };
    const qint64 noProcess = unusedPid();
    LockHolderRecord far = live;
    far.host = QStringLiteral("far-away-host");
    far.bootId = "another-boot";
    const qint64 year = 365 * 24 * 3600;

    QTest::newRow("live process here") << live.text() << qint64(0) << int(StoreLock::HeldElsewhere);
    QTest::newRow("live process here, untouched for long") << live.text() << qint64(3600)
                                                           << int(StoreLock::HeldElsewhere);
    QTest::newRow("ended process here") << changed(live, [&](LockHolderRecord& r) { r.pid = noProcess; })
                                        << qint64(0) << int(StoreLock::Locked);
    QTest::newRow("process id used again") << changed(live, [](LockHolderRecord& r) { ++r.startTime; })
                                           << qint64(0) << int(StoreLock::Locked);
    QTest::newRow("earlier boot here") << changed(live, [](LockHolderRecord& r) { r.bootId = "earlier-boot"; })
                                       << qint64(0) << int(StoreLock::Locked);
    QTest::newRow("this process (a copied store)") << self.text() << qint64(0) << int(StoreLock::Locked);
    // Of another computer, whatever its date: watched, never judged by the date.
    QTest::newRow("elsewhere, just touched") << far.text() << qint64(0) << int(StoreLock::Watching);
    QTest::newRow("elsewhere, untouched for an hour") << far.text() << qint64(3600) << int(StoreLock::Watching);
    QTest::newRow("elsewhere, dated a year ahead") << far.text() << -year << int(StoreLock::Watching);
    QTest::newRow("elsewhere, of an older holder") << far.text().left(far.text().lastIndexOf('\n', -2) + 1)
                                                   << -year << int(StoreLock::Watching);
    QTest::newRow("garbage") << QByteArray("\xff\xfe<not a record>\n\n\n\n\n\n") << qint64(0)
                             << int(StoreLock::Locked);
    const QByteArray old = live.text().left(live.text().lastIndexOf('\n', -2) + 1);
    QTest::newRow("cut short") << old.left(old.lastIndexOf('\n', -2) + 1) << qint64(0) << int(StoreLock::Locked);
}

// The lock file's flock is granted, as a file system without lock forwarding grants it
// (here no process holds it): its record decides. A holder it names here keeps its file
// as it is and is named; a record of another computer is watched, and kept as it is
// meanwhile; a record naming none is taken over, and kept fresh with a changing count.
void TestStoreLock::grantedLockIsRefusedWhileItsRecordNamesAHolder()
{
    QFETCH(QByteArray, record);
    QFETCH(qint64, age);
    QFETCH(int, result);
    writeLockFile(record, QDateTime::currentSecsSinceEpoch() - age);
    const QString before = standing(lockFile());

    StoreLock lock;
    QCOMPARE(int(lock.lock(store())), result);
    if (result != StoreLock::Locked) {
        QCOMPARE(lock.holderHost(), LockHolderRecord::parse(record).host);
        QCOMPARE(lock.holdsFolder(), false);
        QCOMPARE(standing(lockFile()), before);
        QCOMPARE(contentsOf(lockFile()), record);
        if (result == StoreLock::Watching) {
            // Watched with the folder held: no other start here slips in meanwhile.
            StoreLock other;
            QCOMPARE(other.lock(store()), StoreLock::HeldElsewhere);
            lock.stopWatching();
            QCOMPARE(contentsOf(lockFile()), record);
        }
        return;
    }
    const LockHolderRecord taken = LockHolderRecord::parse(contentsOf(lockFile()));
    QCOMPARE(taken.text(), LockHolderRecord::ofThisProcess().text());
    QVERIFY(!taken.program.isEmpty());
    // Kept fresh through its own descriptor, by a count that changes and a touch.
    const struct timespec longAgo[2] = {{1000, 0}, {1000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockFile()).constData(), longAgo, 0), 0);
    QVERIFY(lock.isStillHeld());
    QVERIFY(lock.refresh());
    QVERIFY(lock.refresh());
    const LockHolderRecord refreshed = LockHolderRecord::parse(contentsOf(lockFile()));
    QVERIFY(refreshed.namesSameHolder(taken));
    QCOMPARE(refreshed.refreshes, taken.refreshes + 2);
    QCOMPARE(contentsOf(lockFile()).size(), taken.text().size());
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(lockFile()).constData(), &info), 0);
    QVERIFY(info.st_mtim.tv_sec > 1000);
    lock.unlock();
    QVERIFY(!lock.refresh());
}

void TestStoreLock::recordOfAnotherComputerIsTakenOnlyWhenItStoodStill_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happens to the record while it is watched
    QTest::addColumn<int>("result");
    QTest::newRow("stands still") << QString() << int(StoreLock::Locked);
    QTest::newRow("its count changes") << QStringLiteral("count") << int(StoreLock::HeldElsewhere);
    QTest::newRow("only touched (an older holder)") << QStringLiteral("touch") << int(StoreLock::HeldElsewhere);
    QTest::newRow("given up there") << QStringLiteral("remove") << int(StoreLock::Locked);
    QTest::newRow("replaced by one of this computer's") << QStringLiteral("replace")
                                                         << int(StoreLock::HeldElsewhere);
}

// A lock file of another computer, dated a year ahead and granted (no lock service sees
// its holder): watched for two refresh periods (short here), taken once it stood still,
// whatever its date; a record that changed is a live holder, whose file stays as it is.
void TestStoreLock::recordOfAnotherComputerIsTakenOnlyWhenItStoodStill()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, result);
    LockHolderRecord far = liveHolder();
    far.host = QStringLiteral("far-away-host");
    far.refreshes = 7;
    const qint64 yearAhead = QDateTime::currentSecsSinceEpoch() + 365 * 24 * 3600;
    writeLockFile(far.text(), yearAhead);

    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Watching);
    QCOMPARE(lock.holderHost(), far.host);
    QByteArray expected = far.text();
    if (meanwhile == QLatin1String("count")) {
        ++far.refreshes;
        expected = far.text();
        const int fd = ::open(QFile::encodeName(lockFile()).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, expected.constData(), size_t(expected.size()), 0), ssize_t(expected.size()));
        ::close(fd);
        // Its date is left as it was: the record alone shows it live.
        writeLockFile(expected, yearAhead);
    } else if (meanwhile == QLatin1String("touch")) {
        writeLockFile(expected, yearAhead + 30);
    } else if (meanwhile == QLatin1String("remove")) {
        QVERIFY(QFile::remove(lockFile()));
    } else if (meanwhile == QLatin1String("replace")) {
        expected = liveHolder().text();
        QVERIFY(QFile::remove(lockFile()));
        writeLockFile(expected, yearAhead);
    }
    StoreLock::Result got = StoreLock::Watching;
    QVERIFY(QTest::qWaitFor([&] { return (got = lock.lookAgain()) != StoreLock::Watching; }, 60000));
    QCOMPARE(int(got), result);
    if (result == StoreLock::Locked) {
        QVERIFY(LockHolderRecord::parse(contentsOf(lockFile())).namesSameHolder(LockHolderRecord::ofThisProcess()));
        QVERIFY(lock.isStillHeld());
    } else {
        QVERIFY(!lock.isLocked());
        QVERIFY(!lock.holdsFolder());
        QCOMPARE(contentsOf(lockFile()), expected);
    }
}

void TestStoreLock::lockTakenAwayIsNeverWrittenAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("replaced by another session's file") << QStringLiteral("replace");
    QTest::newRow("rewritten in place by another session") << QStringLiteral("in place");
    QTest::newRow("removed") << QStringLiteral("remove");
}

// Another session took the store while this one slept (its start saw the record stand
// still): the holder finds out before it writes, never refreshes or removes the other's
// lock file again, and gives up only what is its own.
void TestStoreLock::lockTakenAwayIsNeverWrittenAgain()
{
    QFETCH(QString, how);
    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QVERIFY(lock.isStillHeld());
    QVERIFY(lock.refresh());
    LockHolderRecord other = liveHolder();
    other.host = QStringLiteral("other-computer");
    const QByteArray theirs = other.text();
    if (how == QLatin1String("in place")) {
        writeLockFile(theirs, QDateTime::currentSecsSinceEpoch());
    } else {
        QVERIFY(QFile::remove(lockFile()));
        if (how == QLatin1String("replace"))
            writeLockFile(theirs, QDateTime::currentSecsSinceEpoch());
    }
    const QString before = standing(lockFile());
    QVERIFY(!lock.isStillHeld());
    QVERIFY(!lock.refresh());
    QVERIFY(!lock.refresh());
    QVERIFY(lock.isLocked()); // what to do next is the owner's to decide
    lock.unlock();
    QCOMPARE(standing(lockFile()), before);
    if (how != QLatin1String("remove"))
        QCOMPARE(contentsOf(lockFile()), theirs);
}

void TestStoreLock::leftLockOfAnotherUserIsTakenOver_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("live"); // whether the record names a live process here
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("obstacle");
    QTest::addColumn<bool>("inPlace"); // taken over in the same file

    // What a holder of another user, killed, leaves in a store both share.
    QTest::newRow("in a shared folder") << 0777 << 0644 << false << int(StoreLock::Locked)
                                        << int(StoreLock::NoObstacle) << false;
    QTest::newRow("in a sticky folder, writable by the sharers")
        << 01777 << 0666 << false << int(StoreLock::Locked) << int(StoreLock::NoObstacle) << true;
    // As on a FAT drive mounted for everyone: every file is root's, and anyone's to write.
    QTest::newRow("in a folder only its owner changes, writable by all")
        << 0755 << 0666 << false << int(StoreLock::Locked) << int(StoreLock::NoObstacle) << true;
    QTest::newRow("in a sticky folder, writable by its owner alone")
        << 01777 << 0644 << false << int(StoreLock::Unavailable) << int(StoreLock::Unreplaceable) << false;
    QTest::newRow("unreadable") << 0777 << 0600 << false << int(StoreLock::Unavailable)
                                << int(StoreLock::NotOwnFile) << false;
    QTest::newRow("its holder still runs") << 01777 << 0666 << true << int(StoreLock::HeldElsewhere)
                                           << int(StoreLock::NoObstacle) << false;
}

// The lock file belongs to another user (its flock is granted here, as the file system
// grants it or as its holder was killed): a start of this user, run as "nobody", takes a
// lock file that names no holder over, by removing it or, where the folder does not let
// it, by rewriting it in place; a lock file it can neither remove nor write stays as it
// is, and so does a live holder's.
void TestStoreLock::leftLockOfAnotherUserIsTakenOver()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, live);
    QFETCH(int, result);
    QFETCH(int, obstacle);
    QFETCH(bool, inPlace);
    if (::geteuid() != 0)
        QSKIP("running as another user needs root");
    const uid_t owner = 4321;
    const uid_t nobody = 65534;
    // The store is reached by the other user.
    QCOMPARE(::chmod(QFile::encodeName(TestEnvironment::instance()->root()).constData(), 0711), 0);
    LockHolderRecord left = liveHolder();
    if (!live)
        left.pid = unusedPid();
    writeLockFile(left.text(), QDateTime::currentSecsSinceEpoch());
    const QByteArray path = QFile::encodeName(lockFile());
    QCOMPARE(::chown(path.constData(), owner, owner), 0);
    QCOMPARE(::chmod(path.constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(store()).constData(), mode_t(folderMode)), 0);
    if (folderMode == 0755)
        QCOMPARE(::chown(QFile::encodeName(store()).constData(), owner, owner), 0);
    const QString before = standing(lockFile());

    int report[2];
    QCOMPARE(::pipe(report), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(report[0]);
        int answer[3] = {-1, -1, 0};
        StoreLock lock;
        if (::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0
            && ::setresuid(nobody, nobody, nobody) == 0) {
            answer[0] = lock.lock(store());
            answer[1] = lock.obstacle();
            answer[2] = lock.isLocked() && lock.isStillHeld() && lock.refresh();
        }
        static_cast<void>(::write(report[1], answer, sizeof answer));
        // Ends holding the lock, without a word more: its record stays for the checks.
        ::_exit(0);
    }
    ::close(report[1]);
    int answer[3] = {};
    const ssize_t got = ::read(report[0], answer, sizeof answer);
    ::close(report[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(got, ssize_t(sizeof answer));
    QCOMPARE(answer[0], result);
    QCOMPARE(answer[1], obstacle);
    QCOMPARE(answer[2] != 0, result == StoreLock::Locked);

    const LockHolderRecord now = LockHolderRecord::parse(contentsOf(lockFile()));
    if (result == StoreLock::Locked) {
        QCOMPARE(now.pid, qint64(child));
        QCOMPARE(now.refreshes, quint64(1));
        QCOMPARE(standing(lockFile()) == before, inPlace);
        struct stat info = {};
        QCOMPARE(::stat(path.constData(), &info), 0);
        QCOMPARE(info.st_uid, inPlace ? owner : nobody);
        // Made anew in a folder its sharers write: writable by them too.
        if (!inPlace)
            QCOMPARE(int(info.st_mode & 07777), 0644 | (folderMode & 022));
    } else {
        QCOMPARE(standing(lockFile()), before);
        QCOMPARE(contentsOf(lockFile()), left.text());
    }
}

void TestStoreLock::lockIsLostOnlyToAnotherHoldersRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("standing");
    QTest::newRow("emptied, as on a disk full at the start") << QStringLiteral("empty") << int(StoreLock::Ours);
    QTest::newRow("cut short") << QStringLiteral("cut short") << int(StoreLock::Ours);
    QTest::newRow("removed") << QStringLiteral("removed") << int(StoreLock::Unsure);
    QTest::newRow("a pipe in its place") << QStringLiteral("pipe") << int(StoreLock::Unsure);
    QTest::newRow("another holder's record") << QStringLiteral("other") << int(StoreLock::Taken);
}

// The held lock file, emptied or cut short, is still ours and gets our record again;
// one removed or replaced by something that is no record is no longer held, but not
// lost for good: taken again, it is refreshed as before. Only another holder's whole
// record ends the refreshes.
void TestStoreLock::lockIsLostOnlyToAnotherHoldersRecord()
{
    QFETCH(QString, kind);
    QFETCH(int, standing);
    StoreLock lock;
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    const QByteArray ours = contentsOf(lockFile());
    if (kind == QLatin1String("empty") || kind == QLatin1String("cut short")) {
        QFile file(lockFile());
        QVERIFY(file.resize(kind == QLatin1String("empty") ? 0 : file.size() / 2));
    } else if (kind == QLatin1String("other")) {
        LockHolderRecord other = liveHolder();
        other.host = QStringLiteral("other-computer");
        writeLockFile(other.text(), QDateTime::currentSecsSinceEpoch());
    } else {
        QVERIFY(QFile::remove(lockFile()));
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(lockFile()).constData(), 0644), 0);
    }
    QCOMPARE(int(lock.standing()), standing);
    if (standing == StoreLock::Ours) {
        QCOMPARE(contentsOf(lockFile()), ours);
        QVERIFY(lock.refresh());
        return;
    }
    QVERIFY(!lock.refresh());
    if (standing == StoreLock::Taken) {
        QVERIFY(!lock.refresh());
        QVERIFY(lock.retake() != StoreLock::Locked); // watched, as at a start
        QCOMPARE(lock.holderHost(), QStringLiteral("other-computer"));
        return;
    }
    QFile::remove(lockFile());
    QCOMPARE(lock.retake(), StoreLock::Locked);
    QVERIFY(lock.isStillHeld());
    QVERIFY(lock.refresh());
    QCOMPARE(LockHolderRecord::parse(contentsOf(lockFile())).pid, qint64(QCoreApplication::applicationPid()));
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
    } else {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    }
    const QString before = standing(lockFile());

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
    // Given up there, it names no holder: taken over, whoever owns it.
    QCOMPARE(lock.lock(store()), StoreLock::Locked);
    QVERIFY(lock.isStillHeld());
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
