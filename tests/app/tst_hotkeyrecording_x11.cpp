#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"

#include "X11HotkeyBackend.h"

// The real program under a window manager: a hotkey field in Preferences records only
// once the user starts it (a click, Space or Return on the field), and the recording ends
// at the first key, at Escape or when the focus leaves. Only while it records are the
// program's hotkeys let go: the focus alone, given back by the window manager, records
// nothing and leaves them working.
class TestHotkeyRecordingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void focusAloneRecordsNothing();
    void recordingStartsAndEnds_data();
    void recordingStartsAndEnds();

private:
    // The cabinet and Preferences over it, from the cabinet's menu; false when a step failed.
    bool openPreferences();
    // Whether no program holds the key `keys` on the whole screen: the program let it go.
    static bool isLetGo(const QString& keys);
    // The showall hotkey the store holds once the program quit.
    QString storedShowAllKey();

    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    TextProbe probe;
    QString cabinet;
    TextProbe::Window panel;
};

namespace {

const QString showAllLabel = QStringLiteral("Show All Cabinets:");

} // namespace

void TestHotkeyRecordingX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestHotkeyRecordingX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

bool TestHotkeyRecordingX11::openPreferences()
{
    cabinet = vorenda.startWithOneCabinet(probe);
    if (cabinet.isEmpty())
        return false;
    panel = openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), QStringLiteral("Preferences...")},
                              showAllLabel);
    return !panel.isNull() && !panel.fieldBeside(showAllLabel).isEmpty();
}

bool TestHotkeyRecordingX11::isLetGo(const QString& keys)
{
    X11HotkeyBackend probeGrab;
    return !probeGrab.isHeldElsewhere(QKeySequence(keys));
}

QString TestHotkeyRecordingX11::storedShowAllKey()
{
    // OK keeps what the panel shows, which is still open (an Escape that ended a
    // recording was not the panel's); the store is written at the quit.
    if (probe.waitForWindow(QString(), showAllLabel).isNull())
        return QStringLiteral("(the panel closed)");
    if (!RunningVorenda::clickAt(panel.rectOf(QStringLiteral("OK")).center())
        || !QTest::qWaitFor([&] { return probe.window(QString(), showAllLabel).isNull(); }, 15000)
        || !vorenda.terminate())
        return QStringLiteral("(not stored)");
    return RunningVorenda::attributeValues(vorenda.store() + QStringLiteral("Vorenda.dat"), QStringLiteral("Hotkeys"),
                                           QStringLiteral("showall"))
        .join(QLatin1Char(' '));
}

// Preferences open, the focus in the Show All field, a click into a cabinet and Hide All:
// the window manager gives the focus back to Preferences and its field. Show All still
// works there, and the field took no key.
void TestHotkeyRecordingX11::focusAloneRecordsNothing()
{
    QVERIFY(openPreferences());
    const QPoint field = panel.fieldBeside(showAllLabel).center();
    QVERIFY(RunningVorenda::clickAt(field));
    QVERIFY(probe.waitForFocusAt(field));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressUntil(QStringLiteral("ctrl+F11"), [] { return RunningVorenda::cabinetWindows().isEmpty(); }));

    // As the window manager does, the focus goes back to Preferences, in the field.
    const QString preferences = RunningVorenda::waitForWindow(panel.title());
    QVERIFY(!preferences.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), preferences}));
    QVERIFY(probe.waitForFocusAt(field));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+alt+j"), QStringLiteral("ctrl+F10")}));
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    QCOMPARE(storedShowAllKey(), QStringLiteral("Ctrl+F10"));
}

void TestHotkeyRecordingX11::recordingStartsAndEnds_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("kept"); // the Show All key the store holds at the close
    QTest::newRow("click, a key") << "click" << "key" << "Ctrl+Alt+J";
    QTest::newRow("Space, a key") << "space" << "key" << "Ctrl+Alt+J";
    QTest::newRow("Return, a key") << "Return" << "key" << "Ctrl+Alt+J";
    QTest::newRow("click, Escape") << "click" << "Escape" << "Ctrl+F10";
    QTest::newRow("Space, focus leaving") << "space" << "focus" << "Ctrl+F10";
    QTest::newRow("Return, Escape") << "Return" << "Escape" << "Ctrl+F10";
}

void TestHotkeyRecordingX11::recordingStartsAndEnds()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, kept);
    QVERIFY(openPreferences());
    const QPoint field = panel.fieldBeside(showAllLabel).center();
    if (start == QLatin1String("click")) {
        QVERIFY(RunningVorenda::clickAt(field));
    } else {
        // To the field by keys from the Hide All field below it: a click there records
        // there, Shift+Tab ends that and leaves the focus alone in the Show All field.
        QVERIFY(RunningVorenda::clickAt(panel.fieldBeside(QStringLiteral("Hide All Cabinets:")).center()));
        QVERIFY(probe.waitForFocusAt(panel.fieldBeside(QStringLiteral("Hide All Cabinets:")).center()));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("shift+Tab")}));
        QVERIFY(probe.waitForFocusAt(field));
        QVERIFY(!isLetGo(QStringLiteral("Ctrl+F11")));
        QVERIFY(RunningVorenda::pressKeys({start}));
    }
    // Recording: the program's hotkeys are let go, for the keys to reach the field.
    QVERIFY(QTest::qWaitFor([] { return isLetGo(QStringLiteral("Ctrl+F11")); }, 15000));

    if (end == QLatin1String("key"))
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+alt+j")}));
    else if (end == QLatin1String("Escape"))
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    else
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), cabinet}));
    // Ended: the program's Hide All works again, wherever the focus is. Pressed before
    // the program took the key back, it reaches the field, which no longer records.
    QVERIFY(RunningVorenda::pressUntil(QStringLiteral("ctrl+F11"), [] { return RunningVorenda::cabinetWindows().isEmpty(); }));
    QCOMPARE(storedShowAllKey(), kept);
}

VORENDA_TEST_MAIN(TestHotkeyRecordingX11)
#include "tst_hotkeyrecording_x11.moc"
