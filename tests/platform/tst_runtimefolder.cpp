/*
 * Checks that the runtime folder, the single-instance lock and the plug-in mirror all land in one
 * private folder, and which folder that is. Each row of the data-driven test sets
 * `XDG_RUNTIME_DIR` and the fallback under the test's own tmp folder to a given state. It then
 * calls `runtimeFolder()`, `SingleInstanceLock` and `ImagePluginAllowList` from that tmp folder,
 * and all three must agree on one folder with mode 0700. `init` empties tmp and the cache folder
 * and points `TMPDIR` at tmp. `cleanup` restores the environment, so rows never see each other's
 * folders.
 */
#include "TestEnvironment.h"

#include "ImagePluginAllowList.h"
#include "LockHolderRecord.h"
#include "RuntimeFolder.h"
#include "SingleInstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Which folder holds the lock, the job files and the mirror of the image plug-ins:
// $XDG_RUNTIME_DIR or the shared fallback only when they are the user's own and
// private; else a folder in the user's cache folder, which no other account can make
// first. Every user of the folder takes the same one.
class TestRuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyPrivateFoldersAreUsed_data();
    void onlyPrivateFoldersAreUsed();
    void lockInAHijackedFallbackIsNotTheProgramsLock();
    void grantedLockNamingALiveHolderIsNotTaken_data();
    void grantedLockNamingALiveHolderIsNotTaken();

private:
    QString temp() const { return TestEnvironment::instance()->root() + QStringLiteral("/tmp"); }
    // The fallback is built under `temp()`, which `init` makes `TMPDIR`, and named with the real
    // uid. For example, uid 1000 gives `<root>/tmp/vorenda-1000`.
    QString fallback() const { return temp() + QStringLiteral("/vorenda-%1").arg(::getuid()); }
    static QString cacheFolder()
    {
        // The machine's host name is part of the name. For example, host "alpha" gives
        // `<cache>/vorenda-runtime-alpha`.
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
            + QStringLiteral("/vorenda-runtime-") + QSysInfo::machineHostName();
    }
    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        // `lstat` reports a link as itself rather than its target. The mask keeps the permission,
        // setuid, setgid and sticky bits. A missing path gives 0, so it never compares equal to
        // 0700.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    QByteArray savedRuntime;
};

void TestRuntimeFolder::init()
{
    savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Both folders are removed before each row, so a folder made by an earlier row cannot decide a
    // later one.
    QDir(temp()).removeRecursively();
    QDir(cacheFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(temp()));
    // Pointing `TMPDIR` at tmp is what makes the code under test look for its fallback where
    // `fallback()` names it.
    qputenv("TMPDIR", QFile::encodeName(temp()));
}

void TestRuntimeFolder::cleanup()
{
    // Restored because most rows unset or replace the variable.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qunsetenv("TMPDIR");
}

void TestRuntimeFolder::onlyPrivateFoldersAreUsed_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("private runtime folder") << "xdg" << "xdg";
    QTest::newRow("runtime folder open to others") << "xdg 0755" << "fallback";
    QTest::newRow("no runtime folder, fallback made") << "none" << "fallback";
    // Named from the working folder, and in a form a program would read as an option.
    QTest::newRow("relative runtime folder") << "relative" << "fallback";
    QTest::newRow("fallback already private") << "fallback 0700" << "fallback";
    QTest::newRow("fallback open to all") << "fallback 0777" << "cache";
    QTest::newRow("fallback is a link") << "fallback link" << "cache";
    QTest::newRow("fallback is a file") << "fallback file" << "cache";
    QTest::newRow("fallback of another account") << "fallback other" << "cache";
}

void TestRuntimeFolder::onlyPrivateFoldersAreUsed()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    const QString xdg = TestEnvironment::instance()->runtimeFolder();
    const QByteArray native = QFile::encodeName(fallback());
    if (setup.startsWith(QLatin1String("xdg"))) {
        // The "xdg" row keeps the test environment's runtime folder at 0700; "xdg 0755" opens it
        // to others.
        QVERIFY(::chmod(QFile::encodeName(xdg).constData(), setup == QLatin1String("xdg") ? 0700 : 0755) == 0);
    } else {
        // Every other row goes without `XDG_RUNTIME_DIR`, so the fallback is weighed.
        qunsetenv("XDG_RUNTIME_DIR");
    }
    if (setup == QLatin1String("fallback 0700") || setup == QLatin1String("fallback 0777")
        || setup == QLatin1String("fallback other")) {
        QVERIFY(::mkdir(native.constData(), 0700) == 0);
        // `mkdir` alone could not give 0777, since the umask strips bits from its mode.
        QVERIFY(::chmod(native.constData(), setup == QLatin1String("fallback 0777") ? 0777 : 0700) == 0);
        if (setup == QLatin1String("fallback other")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another account");
            // Giving the folder to uid 65534 needs root; without root the row is skipped above.
            QVERIFY(::chown(native.constData(), 65534, 65534) == 0);
        }
    } else if (setup == QLatin1String("fallback link")) {
        const QString target = temp() + QStringLiteral("/elsewhere");
        QVERIFY(::mkdir(QFile::encodeName(target).constData(), 0700) == 0);
        QVERIFY(QFile::link(target, fallback()));
    } else if (setup == QLatin1String("fallback file")) {
        QFile file(fallback());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("relative")) {
        // With the working folder set to tmp, the relative name "-run" resolves to this real,
        // private folder. Yet the fallback is still expected.
        QVERIFY(::mkdir(QFile::encodeName(temp() + QStringLiteral("/-run")).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", "-run");
    }

    const QString working = QDir::currentPath();
    // The folder is chosen from tmp so that a relative name would resolve. The working folder is
    // restored before any check, so a failing check cannot leave it changed.
    QDir::setCurrent(temp());
    const QString folder = runtimeFolder();
    SingleInstanceLock lock;
    const SingleInstanceLock::Result locked = lock.tryLock(QStringLiteral("vorenda.mutex"));
    const bool mirrored = ImagePluginAllowList::apply();
    const QStringList pluginPaths = QCoreApplication::libraryPaths();
    QDir::setCurrent(working);
    ::chmod(QFile::encodeName(xdg).constData(), 0700);
    const QString wanted = expected == QLatin1String("xdg")        ? xdg
                           : expected == QLatin1String("fallback") ? fallback()
                                                                   : cacheFolder();
    // `runtimeFolder()` returns the folder with a trailing slash.
    QCOMPARE(folder, wanted + QLatin1Char('/'));
    QCOMPARE(modeOf(wanted), mode_t(0700));
    QCOMPARE(locked, SingleInstanceLock::Locked);
    QCOMPARE(lock.path(), folder + QStringLiteral("vorenda.mutex"));
    QVERIFY(mirrored);
    // Each plug-in path must lie in the chosen folder under the mirror's prefix.
    QVERIFY(!pluginPaths.isEmpty());
    for (const QString& path : pluginPaths)
        QVERIFY2(path.startsWith(folder + QStringLiteral("vorenda-plugins-")), qPrintable(path));
}

void TestRuntimeFolder::lockInAHijackedFallbackIsNotTheProgramsLock()
{
    // Another account made the fallback open to all and holds a lock file in it.
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray native = QFile::encodeName(fallback());
    QVERIFY(::mkdir(native.constData(), 0777) == 0);
    // `chmod` after `mkdir`, because the umask strips bits from `mkdir`'s mode.
    QVERIFY(::chmod(native.constData(), 0777) == 0);
    const int foreign = ::open(QFile::encodeName(fallback() + QStringLiteral("/vorenda.mutex")).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    QVERIFY(foreign >= 0);
    // The foreign descriptor holds the fallback's lock file. The program's lock must therefore
    // come from the cache folder, where a second try is refused, showing the lock is real.
    QCOMPARE(::flock(foreign, LOCK_EX | LOCK_NB), 0);

    SingleInstanceLock lock;
    QCOMPARE(lock.tryLock(QStringLiteral("vorenda.mutex")), SingleInstanceLock::Locked);
    QCOMPARE(lock.path(), cacheFolder() + QStringLiteral("/vorenda.mutex"));
    SingleInstanceLock second;
    QCOMPARE(second.tryLock(QStringLiteral("vorenda.mutex")), SingleInstanceLock::HeldElsewhere);
    ::close(foreign);
}

void TestRuntimeFolder::grantedLockNamingALiveHolderIsNotTaken_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live holder") << true;
    QTest::newRow("holder that ended") << false;
}

// Its flock granted (here nobody holds it, as on a file system that grants it falsely),
// the lock of a live holder that its record names is not taken; one that ended is, and
// the record then names this process.
void TestRuntimeFolder::grantedLockNamingALiveHolderIsNotTaken()
{
    QFETCH(bool, live);
    const QString xdg = temp() + QStringLiteral("/xdg");
    // A private runtime folder of the test's own, so the lock file's path is known.
    QVERIFY(::mkdir(QFile::encodeName(xdg).constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
    LockHolderRecord holder = LockHolderRecord::ofThisProcess();
    // The parent process outlives the test, so its pid stays live.
    holder.pid = ::getppid(); // runs as long as the test does
    // For "holder that ended", the start time is off by one from the parent's real one. The record
    // then names no running process, since a matching pid with another start time is a different
    // process.
    holder.startTime = LockHolderRecord::startTimeOf(holder.pid) + (live ? 0 : 1);
    QFile file(xdg + QStringLiteral("/vorenda.mutex"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(holder.text());
    file.close();

    SingleInstanceLock lock;
    // No descriptor holds a flock on the file, so `tryLock` is granted and the record alone
    // decides.
    QCOMPARE(lock.tryLock(QStringLiteral("vorenda.mutex")),
             live ? SingleInstanceLock::HeldElsewhere : SingleInstanceLock::Locked);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A live holder's record stays untouched; an ended one is replaced by this process's record.
    QCOMPARE(LockHolderRecord::parse(file.readAll()).text(),
             live ? holder.text() : LockHolderRecord::ofThisProcess().text());
}

VORENDA_TEST_MAIN(TestRuntimeFolder)
#include "tst_runtimefolder.moc"
