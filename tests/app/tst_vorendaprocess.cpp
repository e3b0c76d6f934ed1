#include "RunningVorenda.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

// The real program: one instance at a time, and a clean end on SIGTERM.
class TestVorendaProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartEndsAtOnce();
    void hijackedFallbackFolderDoesNotStopTheProgram();
    void secondStartThatReachesNothingFails();
    void secondStartToAStoppedProgramFails();
    void secondStartReachesAProgramThatAsksFirst();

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

void TestVorendaProcess::secondStartReachesAProgramThatAsksFirst()
{
    // A program of another session (another runtime folder) holds the store, so the
    // first one here stops at its question before it makes its cabinets.
    const QString otherRuntime = TestEnvironment::instance()->root() + QStringLiteral("/other-session");
    QVERIFY(QDir().mkpath(otherRuntime));
    QVERIFY(::chmod(QFile::encodeName(otherRuntime).constData(), 0700) == 0);
    const QString storeLock = RunningVorenda().store() + QStringLiteral(".vorenda.lock");
    QFile::remove(storeLock); // left by an earlier run: only a new one tells that the store is held
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime);
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(program(), QStringList());
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storeLock), patience);

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program(), QStringList());
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(), patience);

    QProcess second;
    second.start(program(), QStringList());
    QVERIFY(second.waitForFinished(patience));
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(!said.contains(QStringLiteral("started again")), qPrintable(said));
    // Still asking: the store stays the other session's.
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished(patience));
    other.terminate();
    QVERIFY(other.waitForFinished(patience));
}

VORENDA_TEST_MAIN(TestVorendaProcess)
#include "tst_vorendaprocess.moc"
