#include "PausableFuseMount.h"
#include "RunningVorenda.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowPing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The settings' folder on a FUSE mount whose server stops answering (paused, as a home on
// a network server that is gone), the store elsewhere. The program's windows go on: a
// settings change made meanwhile waits for the server, the windows answer the window
// manager's ping, a second start is answered, a quit says that it waits for the settings,
// and the change is written by itself once the server answers again.
class TestSettingsNotAnsweringX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowsAnswerWhileTheSettingsFolderDoesNot();

private:
    bool shows(const QString& part) const;

    RunningVorenda vorenda;
    TextProbe probe;
    PausableFuseMount settings;
};

namespace {

// The program's settings file, as the user has it.
QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf");
}

} // namespace

void TestSettingsNotAnsweringX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
}

void TestSettingsNotAnsweringX11::cleanup()
{
    settings.resume();
    vorenda.stop();
    settings.unmount();
}

bool TestSettingsNotAnsweringX11::shows(const QString& part) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        if (window.names().join(QLatin1Char('\n')).contains(part))
            return true;
    }
    return false;
}

void TestSettingsNotAnsweringX11::windowsAnswerWhileTheSettingsFolderDoesNot()
{
    const QString real = TestEnvironment::instance()->root() + QStringLiteral("/real-settings");
    // FUSE mounts on an empty folder only; the settings are written through the mount.
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    const QString why = settings.mount(real, folder);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(vorenda.configure(true));
    QVERIFY(vorenda.seedCabinet("0123456789abcdef0123456789abcdef", "<Window name=\"Mine\"/>"));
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

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestSettingsNotAnsweringX11)

#include "tst_settingsnotanswering_x11.moc"
