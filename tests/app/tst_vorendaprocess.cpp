#include "RunningVorenda.h"
#include "StoreListing.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QSettings>
#include <QScopeGuard>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

// The real program: one instance at a time, a clean end on SIGTERM, and no wait for an
// answer that nobody can give.
class TestVorendaProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartEndsAtOnce();
    void hijackedFallbackFolderDoesNotStopTheProgram();
    void secondStartThatReachesNothingFails();
    void secondStartToAStoppedProgramFails();
    void storeNotLockedEndsWhereNobodyCanAnswer_data();
    void storeNotLockedEndsWhereNobodyCanAnswer();
    void recordOfAnotherComputerIsWatchedAtTheStart_data();
    void recordOfAnotherComputerIsWatchedAtTheStart();
    void killedHolderOfAnotherUserIsTakenOver();
    void unconfirmedStoreEndsWhereNobodyCanAnswer_data();
    void unconfirmedStoreEndsWhereNobodyCanAnswer();

private:
    static bool lockIsHeld(const QString& path);
    bool lockIsHeld() const
    {
        return lockIsHeld(TestEnvironment::instance()->runtimeFolder() + QStringLiteral("/vorenda.mutex"));
    }
    QString program() const { return QStringLiteral(VORENDA_BIN_DIR "/vorenda"); }
    // How long a start or an end may take on a busy machine, with the sanitizers' work
    // at exit; how fast they are is measured by the benchmarks.
    static constexpr int patience = 60000;
};

void TestVorendaProcess::initTestCase()
{
    // A store folder of the test's own and an update server on a closed local port: the
    // programs started here never reach out to the network.
    QVERIFY(RunningVorenda().configure());
}

bool TestVorendaProcess::lockIsHeld(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    const int fd = ::open(path.constData(), O_RDWR);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void TestVorendaProcess::secondStartEndsAtOnce()
{
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program(), QStringList());
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(), patience);

    QProcess second;
    QElapsedTimer timer;
    timer.start();
    second.start(program(), QStringList());
    // It must not wait for the first; how fast it ends is measured by the benchmark.
    QVERIFY(second.waitForFinished(patience));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    qInfo("second instance ended after %lld ms", timer.elapsed());
    // Its record is written before the application object exists, without Qt's warning.
    const QByteArray said = second.readAllStandardError();
    QVERIFY2(!said.contains("instantiate"), said.constData());
    QCOMPARE(first.state(), QProcess::Running);

    first.kill(); // SIGKILL: no chance to clean up
    QVERIFY(first.waitForFinished(patience));
    QVERIFY(!lockIsHeld());

    QProcess third;
    third.setProcessChannelMode(QProcess::ForwardedChannels);
    third.start(program(), QStringList());
    QVERIFY(third.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(), patience);
    QVERIFY(!third.waitForFinished(300));
    third.terminate(); // SIGTERM takes the orderly quit path
    QVERIFY(third.waitForFinished(patience));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);

    QProcess fourth;
    fourth.setProcessChannelMode(QProcess::ForwardedChannels);
    fourth.start(program(), QStringList());
    QVERIFY(fourth.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(), patience);
    ::kill(pid_t(fourth.processId()), SIGHUP); // the session's end
    QVERIFY(fourth.waitForFinished(patience));
    QCOMPARE(fourth.exitStatus(), QProcess::NormalExit);
    QCOMPARE(fourth.exitCode(), 0);
}

void TestVorendaProcess::hijackedFallbackFolderDoesNotStopTheProgram()
{
    // No runtime folder; another account made the shared fallback, open to all, and
    // holds a lock file of the program's name in it.
    const QString temp = TestEnvironment::instance()->root() + QStringLiteral("/tmp");
    const QString fallback = temp + QStringLiteral("/vorenda-%1").arg(::getuid());
    QVERIFY(QDir().mkpath(fallback));
    QVERIFY(::chmod(QFile::encodeName(fallback).constData(), 0777) == 0);
    if (::geteuid() == 0)
        QVERIFY(::chown(QFile::encodeName(fallback).constData(), 65534, 65534) == 0);
    const int foreign =
        ::open(QFile::encodeName(fallback + QStringLiteral("/vorenda.mutex")).constData(), O_RDWR | O_CREAT, 0666);
    QVERIFY(foreign >= 0);
    QCOMPARE(::flock(foreign, LOCK_EX | LOCK_NB), 0);

    QProcess vorenda;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp);
    vorenda.setProcessEnvironment(environment);
    vorenda.setProcessChannelMode(QProcess::ForwardedChannels);
    vorenda.start(program(), QStringList());
    QVERIFY(vorenda.waitForStarted());
    // Its own lock lies in the user's cache folder, where no other account reaches.
    const QString own = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/vorenda-runtime-")
        + QSysInfo::machineHostName() + QStringLiteral("/vorenda.mutex");
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(own), patience);
    QCOMPARE(vorenda.state(), QProcess::Running);
    vorenda.terminate();
    QVERIFY(vorenda.waitForFinished(patience));
    QCOMPARE(vorenda.exitCode(), 0);
    ::close(foreign);
}

void TestVorendaProcess::secondStartThatReachesNothingFails()
{
    // The lock is held, as by a program that hangs before it listens: nothing answers.
    const QString lockPath = TestEnvironment::instance()->runtimeFolder() + QStringLiteral("/vorenda.mutex");
    const int holder = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);

    QProcess second;
    second.start(program(), QStringList());
    QVERIFY(second.waitForFinished(patience));
    ::close(holder);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(said.contains(QStringLiteral("Vorenda: started again, but the running program did not answer on ")),
             qPrintable(said));
}

void TestVorendaProcess::secondStartToAStoppedProgramFails()
{
    // It listens, but takes nothing: the system queues the connection all the same, so
    // only the program's answer tells that it was reached.
    const QString socket = TestEnvironment::instance()->runtimeFolder() + QStringLiteral("/vorenda.show");
    QFile::remove(socket); // left by an earlier run: only a new one tells that the program listens
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program(), QStringList());
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld() && QFileInfo(socket).exists(), patience);
    QCOMPARE(::kill(pid_t(first.processId()), SIGSTOP), 0);

    QProcess second;
    second.start(program(), QStringList());
    QVERIFY(second.waitForFinished(patience));
    ::kill(pid_t(first.processId()), SIGCONT);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(said.contains(QStringLiteral("Vorenda: started again, but the running program did not answer on ")),
             qPrintable(said));

    // Going again, it answers the next start.
    QProcess third;
    third.start(program(), QStringList());
    QVERIFY(third.waitForFinished(patience));
    QCOMPARE(third.exitCode(), 0);
    first.terminate();
    QVERIFY(first.waitForFinished(patience));
}

void TestVorendaProcess::storeNotLockedEndsWhereNobodyCanAnswer_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("held by another program") << true;
    QTest::newRow("a folder in the lock file's place") << false;
}

// On a platform that shows nothing, neither the message that the store is in use nor the
// question whether to start without a lock can be answered: the program says so on
// standard error and ends with a failure, having read and written nothing.
void TestVorendaProcess::storeNotLockedEndsWhereNobodyCanAnswer()
{
    QFETCH(bool, held);
    const QString store = RunningVorenda().store();
    QDir(store).removeRecursively();
    QVERIFY(writeStoreListing(store, QStringLiteral("0123456789abcdef0123456789abcdef")));
    const QString lockFile = store + QStringLiteral(".vorenda.lock");
    int holder = -1;
    if (held) {
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4242\nvorenda\nfar-away-host\n");
        file.close();
        holder = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
    } else {
        QVERIFY(QDir().mkpath(lockFile));
    }
    const QMap<QString, QByteArray> before = storeContents(store);

    QProcess vorenda;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vorenda.setProcessEnvironment(environment);
    vorenda.start(program(), QStringList());
    const bool ended = vorenda.waitForFinished(patience);
    if (holder >= 0)
        ::close(holder);
    QVERIFY(ended);
    const QByteArray said = vorenda.readAllStandardError();
    QCOMPARE(vorenda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorenda.exitCode(), 1);
    QVERIFY2(said.contains(held ? "is in use on the host \"far-away-host\"" : "cannot be locked"), said.constData());
    QCOMPARE(storeContents(store), before);
    QDir(store).removeRecursively();
}

void TestVorendaProcess::recordOfAnotherComputerIsWatchedAtTheStart_data()
{
    QTest::addColumn<bool>("live"); // whether its holder keeps counting its refreshes
    QTest::newRow("dated a year ahead, no holder") << false;
    QTest::newRow("dated a year ahead, refreshed") << true;
}

// The store's lock file holds the record of a program on another computer, dated a year
// ahead (a file server's clock, then a crash), and no lock service holds it. The start
// says on standard error that it waits and watches the record for two refresh periods
// (short here): a record that stood still is taken over, whatever its date; one whose
// count changed meanwhile is a live holder, and the start ends, its record untouched.
// No start prints a warning of Qt's about a missing application object.
void TestVorendaProcess::recordOfAnotherComputerIsWatchedAtTheStart()
{
    QFETCH(bool, live);
    const QString store = RunningVorenda().store();
    QDir(store).removeRecursively();
    QVERIFY(writeStoreListing(store, QStringLiteral("0123456789abcdef0123456789abcdef")));
    const QString lockFile = store + QStringLiteral(".vorenda.lock");
    const QByteArray path = QFile::encodeName(lockFile);
    quint64 count = 0;
    const auto record = [&] {
        return "4242\nvorenda\nfar-away-host\n777\nanother-boot\n" + QByteArray::number(count).rightJustified(12, '0')
            + '\n';
    };
    const qint64 yearAhead = QDateTime::currentSecsSinceEpoch() + 365 * 24 * 3600;
    const struct timespec dates[2] = {{time_t(yearAhead), 0}, {time_t(yearAhead), 0}};
    const auto write = [&] {
        QFile file(lockFile);
        return file.open(QIODevice::ReadWrite) && file.write(record()) == record().size() && file.flush()
            && ::utimensat(AT_FDCWD, path.constData(), dates, 0) == 0;
    };
    QVERIFY(write());
    // The holder elsewhere counts on as it runs, its clock still a year ahead.
    QTimer holder;
    holder.setInterval(50);
    connect(&holder, &QTimer::timeout, this, [&] {
        ++count;
        write();
    });
    if (live)
        holder.start();

    QProcess vorenda;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VORENDA_LOCK_REFRESH_MS"), QStringLiteral("1000"));
    vorenda.setProcessEnvironment(environment);
    vorenda.start(program(), QStringList());
    QVERIFY(vorenda.waitForStarted(patience));
    const auto ours = [&] {
        QFile file(lockFile);
        return file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == QByteArray::number(vorenda.processId());
    };
    const bool decided = QTest::qWaitFor([&] { return vorenda.state() == QProcess::NotRunning || ours(); }, patience);
    holder.stop();
    const QByteArray left = live ? record() : QByteArray();
    if (vorenda.state() != QProcess::NotRunning) {
        // Its record is written in full, and names the program.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(lockFile).size() > 0, patience);
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().split('\n').value(1), QByteArray("vorenda"));
        vorenda.terminate();
    }
    const bool ended = vorenda.state() == QProcess::NotRunning || vorenda.waitForFinished(patience);
    if (!ended)
        vorenda.kill();
    QVERIFY(decided);
    QVERIFY(ended);
    const QByteArray said = vorenda.readAllStandardError();
    QVERIFY2(said.contains("was last used by Vorenda on the computer \"far-away-host\"; waiting"), said.constData());
    QVERIFY2(!said.contains("instantiate"), said.constData());
    QCOMPARE(vorenda.exitStatus(), QProcess::NormalExit);
    if (live) {
        QCOMPARE(vorenda.exitCode(), 1);
        QVERIFY2(said.contains("is in use on the host \"far-away-host\""), said.constData());
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), left);
    } else {
        QCOMPARE(vorenda.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(lockFile));
    }
    QDir(store).removeRecursively();
}

// Two users share a store in a folder with the sticky bit, where neither may remove the
// other's files. The first user's program is killed; the second user's start finds the
// lock file of a process that runs no more on this computer and takes it over in place,
// whoever owns it, and runs. Its end leaves a record naming no holder.
void TestVorendaProcess::killedHolderOfAnotherUserIsTakenOver()
{
    if (::geteuid() != 0)
        QSKIP("running as another user needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv is not installed");
    const QString root = TestEnvironment::instance()->root();
    const QString store = root + QStringLiteral("/shared-store/");
    QDir(store).removeRecursively();
    QVERIFY(writeStoreListing(store, QStringLiteral("0123456789abcdef0123456789abcdef")));
    const QString lockFile = store + QStringLiteral(".vorenda.lock");
    const QByteArray lockPath = QFile::encodeName(lockFile);
    const auto holderPid = [&] {
        QFile file(lockFile);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    };
    const auto settingsIn = [&](const QString& config) {
        QSettings settings(config + QStringLiteral("/Vorenda/Vorenda.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Main/StoreFolder"), store);
        settings.setValue(QStringLiteral("Main/VerCheckUrl"), QStringLiteral("http://127.0.0.1:1/vorenda-%1-%2.xml"));
        settings.sync();
        return settings.status() == QSettings::NoError;
    };
    const auto restore = qScopeGuard([] { RunningVorenda().configure(); });
    QVERIFY(settingsIn(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QCOMPARE(::chmod(QFile::encodeName(store).constData(), 01777), 0);

    // The first user (root here) runs on it, and is killed.
    QProcess killed;
    killed.setProcessEnvironment(environment);
    killed.start(program(), QStringList());
    QVERIFY(killed.waitForStarted(patience));
    QVERIFY(QTest::qWaitFor([&] { return holderPid() == killed.processId(); }, patience));
    killed.kill();
    QVERIFY(killed.waitForFinished(patience));
    // Shared: every file is the users', the folder keeps each one's own from the others.
    // The lock file is as writable as the folder it was made in.
    QDirIterator walk(store, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (path != lockFile)
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), walk.fileInfo().isDir() ? 0777 : 0666), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(root).constData(), 0711), 0);
    struct stat left = {};
    QCOMPARE(::stat(lockPath.constData(), &left), 0);
    QCOMPARE(left.st_uid, uid_t(0));
    QCOMPARE(int(left.st_mode & 0777), 0666);

    // The second user, with a home of its own.
    const uid_t nobody = 65534;
    const QString other = root + QStringLiteral("/other-user");
    QDir(other).removeRecursively();
    for (const char* folder : {"home/Desktop", "config/Vorenda", "data", "cache", "runtime"})
        QVERIFY(QDir().mkpath(other + QLatin1Char('/') + QLatin1String(folder)));
    QVERIFY(settingsIn(other + QStringLiteral("/config")));
    QDirIterator own(other, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QCOMPARE(::chown(QFile::encodeName(other).constData(), nobody, nobody), 0);
    while (own.hasNext())
        QCOMPARE(::chown(QFile::encodeName(own.next()).constData(), nobody, nobody), 0);
    QCOMPARE(::chmod(QFile::encodeName(other + QStringLiteral("/runtime")).constData(), 0700), 0);
    QProcessEnvironment otherEnvironment = environment;
    otherEnvironment.insert(QStringLiteral("HOME"), other + QStringLiteral("/home"));
    otherEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), other + QStringLiteral("/config"));
    otherEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), other + QStringLiteral("/data"));
    otherEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), other + QStringLiteral("/cache"));
    otherEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), other + QStringLiteral("/runtime"));
    QProcess taker;
    taker.setProcessEnvironment(otherEnvironment);
    taker.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), program()});
    QVERIFY(taker.waitForStarted(patience));
    const qint64 takerPid = taker.processId();
    const bool taken = QTest::qWaitFor(
        [&] { return taker.state() == QProcess::NotRunning || holderPid() == takerPid; }, patience);
    const bool running = taker.state() != QProcess::NotRunning;
    if (running)
        taker.terminate();
    const bool ended = !running || taker.waitForFinished(patience);
    if (!ended)
        taker.kill();
    const QByteArray said = taker.readAllStandardError();
    QVERIFY2(taken && running, said.constData());
    QVERIFY(ended);
    QCOMPARE(taker.exitStatus(), QProcess::NormalExit);
    QCOMPARE(taker.exitCode(), 0);
    // Taken over in place: the same file, still the first user's.
    struct stat now = {};
    QCOMPARE(::stat(lockPath.constData(), &now), 0);
    QCOMPARE(now.st_ino, left.st_ino);
    QCOMPARE(now.st_uid, uid_t(0));
    QCOMPARE(holderPid(), takerPid);
    QDir(store).removeRecursively();
}

void TestVorendaProcess::unconfirmedStoreEndsWhereNobodyCanAnswer_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QByteArray>("told");
    QTest::newRow("the store folder named is not there") << false << QByteArray("is not there");
    QTest::newRow("a FIFO in place of the settings file")
        << true << QByteArray("it is not a file but a device, a pipe or a socket");
}

// Where the settings name a store folder that is not there, or cannot themselves be read
// (a FIFO, which would block whatever opens it), the program starts without blocking,
// says why on standard error where nobody can be asked, ends with a failure and makes
// nothing: no store folder, the FIFO left a FIFO.
void TestVorendaProcess::unconfirmedStoreEndsWhereNobodyCanAnswer()
{
    QFETCH(bool, fifo);
    QFETCH(QByteArray, told);
    const QString store = RunningVorenda().store();
    QDir(store).removeRecursively();
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
    if (fifo) {
        QVERIFY(QFile::remove(settings));
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    }
    const QString defaultStore = TestEnvironment::instance()->root() + QStringLiteral("/data/Vorenda");

    QProcess vorenda;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vorenda.setProcessEnvironment(environment);
    vorenda.start(program(), QStringList());
    const bool ended = vorenda.waitForFinished(patience);
    if (!ended)
        vorenda.kill();
    struct stat status {};
    const bool stillFifo = ::lstat(QFile::encodeName(settings).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    if (fifo)
        QFile::remove(settings);
    QVERIFY(RunningVorenda().configure());
    QVERIFY(ended);
    const QByteArray said = vorenda.readAllStandardError();
    QCOMPARE(vorenda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorenda.exitCode(), 1);
    QVERIFY2(said.contains(told), said.constData());
    QVERIFY(!QFileInfo::exists(defaultStore));
    QCOMPARE(stillFifo, fifo);
}

VORENDA_TEST_MAIN(TestVorendaProcess)
#include "tst_vorendaprocess.moc"
