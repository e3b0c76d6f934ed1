#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"

#include <QRegularExpression>

#include <memory>

// The real program on a real X server: the first cabinet appears, the global
// hotkeys hide and show it, SIGTERM saves it and the next start brings it back;
// Ctrl+Q in a cabinet quits it on a Latin and a Cyrillic layout, a hotkey field records
// it instead; without a status area the cabinet's menu has Quit with that key; and
// Return never deletes a cabinet.
class TestVorendaRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstCabinetSurvivesARestart();
    void quitKeyQuitsFromACabinet_data();
    void quitKeyQuitsFromACabinet();
    void hotkeyFieldRecordsTheQuitKey();
    void cabinetMenuQuitsWithoutAStatusArea_data();
    void cabinetMenuQuitsWithoutAStatusArea();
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
    QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    QVERIFY(vorenda.setLanguage(QStringLiteral("en")));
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

void TestVorendaRun::quitKeyQuitsFromACabinet_data()
{
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<QString>("press");
    QTest::newRow("Latin layout") << QStringLiteral("us") << QStringLiteral("ctrl+q");
    // The Cyrillic group is the first, so it is the one in use: the key of Q types the
    // short i there.
    QTest::newRow("Cyrillic layout") << QStringLiteral("ru,us") << QStringLiteral("ctrl+Cyrillic_shorti");
}

// The status menu's Quit is the only other way out, and the test's X server has no
// system tray to show it: the key reaches it from the cabinet.
void TestVorendaRun::quitKeyQuitsFromACabinet()
{
    QFETCH(QString, layouts);
    QFETCH(QString, press);
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts}), 0);
    const QString window = startFirstCabinet();
    QVERIFY(!window.isEmpty());
    const QString id = vorenda.listedIds().first();
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(RunningVorenda::pressKeys({press}));
    QVERIFY(vorenda.waitForExit());
    QCOMPARE(vorenda.listedIds(), QStringList{id});
    QVERIFY(QFile::exists(vorenda.dataFile(id)));
}

// Preferences from the cabinet's menu: Ctrl+Q pressed in the field of a hotkey reaches
// the field, not the quit path; the field refuses it as a hotkey with its reason, and the
// saved key stays.
void TestVorendaRun::hotkeyFieldRecordsTheQuitKey()
{
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    const QString window = startFirstCabinet();
    vorenda.useTextProbe(nullptr);
    QVERIFY(!window.isEmpty());

    const TextProbe::Window panel = openFromShelfMenu(
        probe, window, {QStringLiteral("Personalize"), QStringLiteral("Preferences...")},
        QStringLiteral("Show All Cabinets:"));
    QVERIFY(!panel.isNull());

    // The fields stand right of their labels, past the widest of them.
    int labelsEnd = 0;
    for (const char* label : {"Show All Cabinets:", "Hide All Cabinets:", "Quick Search:"})
        labelsEnd = qMax(labelsEnd, panel.rectOf(QLatin1String(label)).right());
    const QRect label = panel.rectOf(QStringLiteral("Show All Cabinets:"));
    const QPoint field(labelsEnd + 30, label.center().y());
    QVERIFY(RunningVorenda::clickAt(field));
    // Until the program has made the panel active and the field its focus, the key goes
    // to the window that had the focus, the cabinet, where it quits.
    QVERIFY(probe.waitForFocusAt(field));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+q")}));
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Ctrl+Q quits the program, so it cannot be a hotkey."))
                 .isNull());
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(QStringLiteral("OK")).center()));
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(QStringLiteral("Cancel")).center()));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), QStringLiteral("Show All Cabinets:")).isNull(); },
                            10000));
    QCOMPARE(RunningVorenda::cabinetWindows(), QStringList{window});
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::attributeValues(vorenda.store() + QStringLiteral("Vorenda.dat"), QStringLiteral("Hotkeys"),
                                             QStringLiteral("showall")),
             QStringList{QStringLiteral("Ctrl+F10")});
}

void TestVorendaRun::cabinetMenuQuitsWithoutAStatusArea_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("statusArea");
    QTest::addColumn<QString>("entry"); // the menu's Quit, its key after a tab; empty for none
    QTest::newRow("English") << "en" << false << "Quit\tCtrl+Q";
    QTest::newRow("German") << "de" << false << "Beenden\tStrg+Q";
    QTest::newRow("Spanish") << "es" << false << "Salir\tControl+Q";
    // The status icon's menu has Quit there.
    QTest::newRow("with a status area") << "en" << true << "";
}

// The menu of the cabinet's free shelf, the way out a user without a status area finds.
void TestVorendaRun::cabinetMenuQuitsWithoutAStatusArea()
{
    QFETCH(QString, language);
    QFETCH(bool, statusArea);
    QFETCH(QString, entry);
    std::unique_ptr<TrayHost> tray;
    if (statusArea) {
        tray = std::make_unique<TrayHost>();
        QVERIFY(QTest::qWaitFor([&] { return tray->isReady(); }, 10000));
    }
    // Past the first start, whose windows have titles of their own in each language.
    QVERIFY(!startFirstCabinet().isEmpty());
    QVERIFY(vorenda.terminate());
    QVERIFY(vorenda.setLanguage(language));
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    vorenda.useTextProbe(nullptr);
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString window = RunningVorenda::waitForCabinet();
    QVERIFY(!window.isEmpty());

    const QRect geometry = RunningVorenda::windowGeometry(window);
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    TextProbe::Window menu;
    QVERIFY(QTest::qWaitFor([&] {
        for (const TextProbe::Window& shown : probe.windows()) {
            if (!shown.isNull() && shown.nodes.first().role == QLatin1String("PopupMenu"))
                menu = shown;
        }
        return !menu.isNull();
    }, 15000));
    if (entry.isEmpty()) {
        for (const QString& name : menu.names())
            QVERIFY2(!name.startsWith(QLatin1String("Quit")), qPrintable(name));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
        QVERIFY(vorenda.terminate());
        return;
    }
    QVERIFY2(menu.names().contains(entry), qPrintable(menu.names().join(QLatin1Char('|'))));
    QVERIFY(RunningVorenda::clickAt(menu.rectOf(entry).center()));
    QVERIFY(vorenda.waitForExit());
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
