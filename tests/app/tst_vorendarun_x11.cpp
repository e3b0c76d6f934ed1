#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QRegularExpression>

// The real program on a real X server: the first cabinet appears, the global
// hotkeys hide and show it, SIGTERM saves it and the next start brings it back;
// Ctrl+Q in a cabinet quits it, and Return never deletes a cabinet.
class TestVorendaRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstCabinetSurvivesARestart();
    void quitKeyQuitsFromACabinet();
    void returnKeepsTheCabinetTheQuestionWouldDelete();

private:
    static QString windowName(const QString& window);
    // A first start: its cabinet shown, the windows beside it put away, its id listed;
    // the cabinet's window, empty when any of it failed.
    QString startFirstCabinet();

    RunningVorenda vorenda;
};

void TestVorendaRun::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    // The program's own settings file: an empty store, and an update server that is a closed local port.
    QVERIFY(vorenda.configure());
}

void TestVorendaRun::cleanup()
{
    // A failed check must not leave the program running.
    vorenda.stop();
}

QString TestVorendaRun::windowName(const QString& window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    info.waitForFinished(5000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

void TestVorendaRun::firstCabinetSurvivesARestart()
{
    QVERIFY(vorenda.start());
    const QString window = vorenda.waitForCabinet();
    QVERIFY(!window.isEmpty());
    QVERIFY(windowName(window).contains(QStringLiteral("Map State: IsViewable")));
    // The first-run cabinet is on disk before anything quits.
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.listedIds().size(), 1, 10000);
    const QString id = vorenda.listedIds().first();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F11")}));
    QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::cabinetWindows().isEmpty(), 10000);
    QVERIFY(windowName(window).contains(QStringLiteral("Map State: IsUnMapped")));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F10")}));
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::cabinetWindows(), QStringList{window}, 10000);

    QVERIFY(vorenda.terminate(20000));
    QCOMPARE(vorenda.listedIds(), QStringList{id});
    QVERIFY(QFile::exists(vorenda.dataFile(id)));

    // Back again: listed, and shown by the hotkey (pressed until the program has bound it).
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY(vorenda.terminate(20000));
    QCOMPARE(vorenda.listedIds(), QStringList{id}); // no second first-run cabinet
}

QString TestVorendaRun::startFirstCabinet()
{
    vorenda.resetToFirstStart();
    if (!vorenda.start())
        return QString();
    const QString window = vorenda.waitForCabinet();
    if (window.isEmpty() || !RunningVorenda::dismissFirstRunWindows()
        || !QTest::qWaitFor([this] { return vorenda.listedIds().size() == 1; }, 10000))
        return QString();
    return window;
}

// The status menu's Quit is the only other way out, and the test's X server has no
// system tray to show it: the key reaches it from the cabinet.
void TestVorendaRun::quitKeyQuitsFromACabinet()
{
    const QString window = startFirstCabinet();
    QVERIFY(!window.isEmpty());
    const QString id = vorenda.listedIds().first();
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    QVERIFY(vorenda.waitForExit());
    QCOMPARE(vorenda.listedIds(), QStringList{id});
    QVERIFY(QFile::exists(vorenda.dataFile(id)));
}

// "Delete Cabinet" from the cabinet's own menu: Return answers the question with No.
void TestVorendaRun::returnKeepsTheCabinetTheQuestionWouldDelete()
{
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    const QString window = startFirstCabinet();
    vorenda.useTextProbe(nullptr);
    QVERIFY(!window.isEmpty());
    const QString id = vorenda.listedIds().first();

    // The free shelf's menu holds the cabinet's commands.
    const QRect geometry = RunningVorenda::windowGeometry(window);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    const QString entry = QStringLiteral("Delete Cabinet");
    const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), entry);
    QVERIFY(!menu.isNull());
    QVERIFY(RunningVorenda::clickAt(menu.rectOf(entry).center()));

    const QString asked = QStringLiteral("Are you sure you want to delete this Cabinet and all the categories, "
                                         "subcategories and items it might contain?");
    QVERIFY(!probe.waitForWindow(QString(), asked).isNull());
    QStringList windows;
    QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 10000));
    windows.removeAll(window);
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabWindow(windows.first()), QStringLiteral("delete-cabinet-question.png")));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().size() == 1; }, 10000));

    QCOMPARE(RunningVorenda::cabinetWindows(), QStringList{window});
    QVERIFY(vorenda.terminate());
    QCOMPARE(vorenda.listedIds(), QStringList{id});
    QVERIFY(QFile::exists(vorenda.dataFile(id)));
}

VORENDA_TEST_MAIN(TestVorendaRun)
#include "tst_vorendarun_x11.moc"
