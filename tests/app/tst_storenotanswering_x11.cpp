#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowPing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

// The store on a FUSE mount whose server stops answering (paused, as a network store
// whose server is gone). The program's windows go on: they answer the window manager's
// ping while the change waits, a second start is answered, and the change is written by
// itself once the server answers again. A quit meanwhile says what it waits for and can
// end the program anyway.
namespace {

const QString CabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

QString root()
{
    return TestEnvironment::instance()->root();
}

// The state letter of process `pid` ('T' stopped), '?' when it runs no more.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
}

// Whether a thread of process `pid` waits for an answer of a FUSE server.
bool waitsOnFuse(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stack(tasks + QLatin1Char('/') + task + QStringLiteral("/stack"));
        if (stack.open(QIODevice::ReadOnly) && stack.readAll().contains("fuse"))
            return true;
    }
    return false;
}

} // namespace

class TestStoreNotAnsweringX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowsAnswerWhileTheStoreDoesNot();
    void quitSaysWhatItWaitsForAndQuitsAnyway();
    void terminationEndsWithoutTheStore();

private:
    // Stops the store's server, moves the cabinet (a floating one keeps its place) and
    // waits until the program waits for the server's answer.
    bool changeWhileTheServerIsStopped(const QString& cabinet);
    bool shows(const QString& part) const;
    // The cabinet's data file on the folder behind the mount, read without the server.
    static QByteArray realData()
    {
        QFile file(root() + QStringLiteral("/real/Data/") + CabinetId + QStringLiteral(".dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RunningVorenda vorenda;
    TextProbe probe;
    QProcess server;
    QString mountedOn;
};

void TestStoreNotAnsweringX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestStoreNotAnsweringX11::init()
{
    if (::geteuid() != 0)
        QSKIP("a FUSE mount needs root");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty() || ::access("/dev/fuse", R_OK | W_OK) != 0)
        QSKIP("FUSE is missing here: needs bindfs and /dev/fuse");
    const QString store = vorenda.store().chopped(1);
    const QString real = root() + QStringLiteral("/real");
    QDir(real).removeRecursively();
    QVERIFY(QDir().mkpath(real) && QDir().mkpath(store));
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(bindfs, {QStringLiteral("-f"), real, store});
    const auto isMounted = [&] {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        return table.open(QIODevice::ReadOnly)
            && table.readAll().contains(' ' + QFile::encodeName(QDir::cleanPath(store)) + ' ');
    };
    QVERIFY(QTest::qWaitFor([&] { return isMounted() || server.state() == QProcess::NotRunning; }, 60000));
    if (!isMounted())
        QSKIP("bindfs cannot mount here");
    mountedOn = store;
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    // Once started and ended, the store is in the program's own form.
    QVERIFY(vorenda.runOnce());
}

void TestStoreNotAnsweringX11::cleanup()
{
    if (server.state() != QProcess::NotRunning)
        ::kill(pid_t(server.processId()), SIGCONT);
    vorenda.stop();
    if (!mountedOn.isEmpty()) {
        ::umount2(QFile::encodeName(mountedOn).constData(), MNT_DETACH);
        mountedOn.clear();
    }
    if (server.state() != QProcess::NotRunning && !server.waitForFinished(30000))
        server.kill();
    server.waitForFinished();
}

bool TestStoreNotAnsweringX11::shows(const QString& part) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        if (window.names().join(QLatin1Char('\n')).contains(part))
            return true;
    }
    return false;
}

bool TestStoreNotAnsweringX11::changeWhileTheServerIsStopped(const QString& cabinet)
{
    if (::kill(pid_t(server.processId()), SIGSTOP) != 0
        || !QTest::qWaitFor([&] { return processState(server.processId()) == 'T'; }, 30000)) {
        qWarning("the FUSE server could not be stopped");
        return false;
    }
    const QRect place = RunningVorenda::windowGeometry(cabinet);
    if (place.isEmpty()
        || !RunningVorenda::xdotool({QStringLiteral("windowmove"), cabinet, QString::number(place.x() + 40),
                                     QString::number(place.y() + 40)}))
        return false;
    // The change's save has reached the store, which does not answer.
    if (!QTest::qWaitFor([&] { return waitsOnFuse(vorenda.processId()); }, 60000)) {
        qWarning("the program never asked the stopped server");
        return false;
    }
    return true;
}

void TestStoreNotAnsweringX11::windowsAnswerWhileTheStoreDoesNot()
{
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    const QByteArray before = realData();
    QVERIFY(!before.isEmpty());
    // As any window does while its program is free.
    QVERIFY2(WindowPing::answered(cabinet.toUInt()), "the cabinet does not answer the ping at all");
    QVERIFY(changeWhileTheServerIsStopped(cabinet));

    QVERIFY2(WindowPing::answered(cabinet.toUInt()), "the cabinet does not answer the ping");
    QVERIFY(RunningVorenda::startAgain());
    // All of it while the server was stopped, and nothing written meanwhile.
    QCOMPARE(processState(server.processId()), 'T');
    QVERIFY(waitsOnFuse(vorenda.processId()));
    QCOMPARE(realData(), before);

    // Back: written by itself, without a further change.
    QCOMPARE(::kill(pid_t(server.processId()), SIGCONT), 0);
    QVERIFY(QTest::qWaitFor([&] { return realData() != before; }, 60000));
    QVERIFY(vorenda.terminate());
}

void TestStoreNotAnsweringX11::quitSaysWhatItWaitsForAndQuitsAnyway()
{
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(changeWhileTheServerIsStopped(cabinet));

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    const TextProbe::Window waiting = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"), 60000);
    QVERIFY(!waiting.isNull());
    QVERIFY(shows(QStringLiteral("waiting for the drive to answer")));
    QVERIFY(shows(QStringLiteral("the cabinet \"Mine\"")));
    QCOMPARE(processState(server.processId()), 'T');
    QVERIFY(RunningVorenda::clickAt(waiting.rectOf(QStringLiteral("Quit Anyway")).center()));
    QVERIFY(vorenda.waitForExit(60000));
    QCOMPARE(processState(server.processId()), 'T');
}

// SIGTERM takes the quit's way, waits for the writer while it answers, and ends the
// program once it has not answered for a while, logging what was not saved.
void TestStoreNotAnsweringX11::terminationEndsWithoutTheStore()
{
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(changeWhileTheServerIsStopped(cabinet));
    QVERIFY(vorenda.terminate(120000));
    QCOMPARE(processState(server.processId()), 'T');
    const QStringList lines = RunningVorenda::logLines();
    const QStringList lastRun = lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
    const QString notSaved = QStringLiteral("StoreWriterWait: Quit without waiting for the store; not saved: ");
    const auto told = std::find_if(lastRun.cbegin(), lastRun.cend(),
                                   [&](const QString& line) { return line.startsWith(notSaved); });
    QVERIFY2(told != lastRun.cend(), qPrintable(lastRun.join(QLatin1Char('\n'))));
    QVERIFY2(told->contains(CabinetId + QStringLiteral(".dat")), qPrintable(*told));
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreNotAnsweringX11)
#include "tst_storenotanswering_x11.moc"
