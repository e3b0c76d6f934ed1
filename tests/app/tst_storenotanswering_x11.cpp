#include "PausableFuseMount.h"
#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowPing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// The store, or the settings' folder, on a FUSE mount whose server stops answering
// (paused, as a network store whose server is gone). The program's windows go on: they
// answer the window manager's ping while the change waits, a second start is answered,
// and the change is written by itself once the server answers again. A quit meanwhile
// says what it waits for and can end the program anyway.
namespace {

const QString CabinetId = QStringLiteral("0123456789abcdef0123456789abcdef");

QString root()
{
    return TestEnvironment::instance()->root();
}

// The program's settings file, as the user has it.
QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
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
    void windowsAnswerWhileTheSettingsFolderDoesNot();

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
    PausableFuseMount store;
    PausableFuseMount settings;
};

void TestStoreNotAnsweringX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure(true));
}

void TestStoreNotAnsweringX11::init()
{
    const QString why = store.mount(root() + QStringLiteral("/real"), vorenda.store().chopped(1));
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(vorenda.seedCabinet(CabinetId.toLatin1(), "<Window name=\"Mine\"/>"));
    // Once started and ended, the store is in the program's own form.
    QVERIFY(vorenda.runOnce());
}

void TestStoreNotAnsweringX11::cleanup()
{
    store.resume();
    settings.resume();
    vorenda.stop();
    store.unmount();
    settings.unmount();
    // As the other tests find them.
    QVERIFY(vorenda.configure(true));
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
    if (!store.pause())
        return false;
    const QRect place = RunningVorenda::windowGeometry(cabinet);
    if (place.isEmpty()
        || !RunningVorenda::xdotool({QStringLiteral("windowmove"), cabinet, QString::number(place.x() + 40),
                                     QString::number(place.y() + 40)}))
        return false;
    // The change's save has reached the store, which does not answer.
    if (!QTest::qWaitFor([&] { return PausableFuseMount::waitsOnFuse(vorenda.processId()); }, 60000)) {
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
    QVERIFY(store.isPaused());
    QVERIFY(PausableFuseMount::waitsOnFuse(vorenda.processId()));
    QCOMPARE(realData(), before);

    // Back: written by itself, without a further change.
    QVERIFY(store.resume());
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
    QVERIFY(store.isPaused());
    QVERIFY(RunningVorenda::clickAt(waiting.rectOf(QStringLiteral("Quit Anyway")).center()));
    QVERIFY(vorenda.waitForExit(60000));
    QVERIFY(store.isPaused());
}

// SIGTERM takes the quit's way, waits for the writer while it answers, and ends the
// program once it has not answered for a while, logging what was not saved.
void TestStoreNotAnsweringX11::terminationEndsWithoutTheStore()
{
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(changeWhileTheServerIsStopped(cabinet));
    QVERIFY(vorenda.terminate(120000));
    QVERIFY(store.isPaused());
    const QStringList lines = RunningVorenda::logLines();
    const QStringList lastRun = lines.mid(lines.lastIndexOf(QStringLiteral("--- NEW SESSION STARTED ---")));
    const QString notSaved = QStringLiteral("StoreWriterWait: Quit without waiting for the store; not saved: ");
    const auto told = std::find_if(lastRun.cbegin(), lastRun.cend(),
                                   [&](const QString& line) { return line.startsWith(notSaved); });
    QVERIFY2(told != lastRun.cend(), qPrintable(lastRun.join(QLatin1Char('\n'))));
    QVERIFY2(told->contains(CabinetId + QStringLiteral(".dat")), qPrintable(*told));
}

// The settings' folder on a FUSE mount whose server is paused, the store elsewhere: a
// settings change made meanwhile (the quick search's provider) waits for the server, and
// no window does.
void TestStoreNotAnsweringX11::windowsAnswerWhileTheSettingsFolderDoesNot()
{
    const QString real = root() + QStringLiteral("/real-settings");
    // FUSE mounts on an empty folder only; the settings are written again through it.
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    const QString why = settings.mount(real, folder);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(vorenda.configure(true));
    const auto realSettings = [&] {
        QFile file(real + QStringLiteral("/Vorenda.conf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString cabinet = vorenda.startShowingCabinet(probe);
    QVERIFY(!cabinet.isEmpty());
    QString search;
    QVERIFY(RunningVorenda::pressUntil(QStringLiteral("super+space"), [&] {
        return !(search = RunningVorenda::visibleWindows(QStringLiteral("^Vorenda Quick Search$")).value(0)).isEmpty();
    }));
    const QByteArray before = realSettings();
    QVERIFY(!before.isEmpty());
    QVERIFY(!before.contains("SearchProvider=1"));

    QVERIFY(settings.pause());
    // Another provider, kept in the settings as the window closes.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), search}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("alt+g"), QStringLiteral("Escape")}));
    QVERIFY2(QTest::qWaitFor([&] { return PausableFuseMount::waitsOnFuse(vorenda.processId()); }, 60000),
             "the program never asked the stopped server");
    QVERIFY2(WindowPing::answered(cabinet.toUInt()), "the cabinet does not answer the ping");
    QVERIFY(RunningVorenda::startAgain());
    // A quit meanwhile names the settings as what it waits for; cancelled, the program goes on.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    const TextProbe::Window waiting = probe.waitForWindow(QString(), QStringLiteral("Quit Anyway"), 60000);
    QVERIFY(!waiting.isNull());
    QVERIFY(shows(QStringLiteral("Saving the settings to %1").arg(folder)));
    QVERIFY(shows(QStringLiteral("the settings (%1)").arg(settingsFile())));
    QVERIFY(RunningVorenda::clickAt(waiting.rectOf(QStringLiteral("Cancel")).center()));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), QStringLiteral("Quit Anyway")).isNull(); }, 15000));
    QVERIFY(settings.isPaused());
    QCOMPARE(realSettings(), before);

    // Back: written by itself, without a further change.
    QVERIFY(settings.resume());
    QVERIFY2(QTest::qWaitFor([&] { return realSettings().contains("SearchProvider=1"); }, 60000),
             realSettings().constData());
    QVERIFY(vorenda.terminate());
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreNotAnsweringX11)
#include "tst_storenotanswering_x11.moc"
