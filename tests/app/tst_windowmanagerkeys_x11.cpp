#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"
#include "X11Properties.h"

// The real program under fluxbox as a new user has it: its stock keys take Ctrl+F1 to
// Ctrl+F12 for workspaces, and with them Show All's Ctrl+F10, Hide All's Ctrl+F11 and
// the cabinet's Ctrl+F1 for Quick Start. The program tells that once, in the user's
// language, with each key and its action; the fields of the hotkeys are marked in
// Preferences; a key fluxbox leaves free works, and so does the other key the user then
// chooses for Show All.
class TestWindowManagerKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void heldKeysAreToldAndMarked_data();
    void heldKeysAreToldAndMarked();

private:
    // Whether the field beside `label` in the window showing `label` is drawn with the
    // mark of a refused key now, where the probe last saw it.
    static bool marked(const TextProbe& probe, const QString& label);
    // Presses Tab until the window showing `text` has its focus on the field beside
    // `label` (fields have no names of their own), or on the node named `name`.
    static bool tabTo(const TextProbe& probe, const QString& text, const QString& label, const QString& name = {});

    WindowManagerRun windowManager{WindowManagerRun::Kind::Fluxbox};
    RunningVorenda vorenda;
};

void TestWindowManagerKeys::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestWindowManagerKeys::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

bool TestWindowManagerKeys::marked(const TextProbe& probe, const QString& label)
{
    const QRect rect = probe.window(QString(), label).fieldBeside(label);
    if (rect.isEmpty())
        return false;
    // The field's ground, in the mark's colour over most of it.
    const QImage field = RunningVorenda::grabScreen(rect);
    const QRgb mark = qRgb(255, 205, 205);
    int count = 0;
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            count += (field.pixel(x, y) & 0xffffff) == (mark & 0xffffff);
    return count * 2 > field.width() * field.height();
}

bool TestWindowManagerKeys::tabTo(const TextProbe& probe, const QString& text, const QString& label,
                                  const QString& name)
{
    const auto there = [&] {
        const TextProbe::Window window = probe.window(QString(), text);
        for (const TextProbe::Node& node : window.nodes) {
            if (node.shown && node.focused)
                return name.isEmpty() ? node.rect == window.fieldBeside(label) : node.name.trimmed() == name;
        }
        return false;
    };
    for (int tabs = 0; tabs < 30 && !there(); ++tabs) {
        const QRect before = probe.window(QString(), text).focusRect();
        if (!RunningVorenda::pressKeys({QStringLiteral("Tab")})
            || !QTest::qWaitFor([&] { return probe.window(QString(), text).focusRect() != before; }, 15000))
            return false;
    }
    return there();
}

void TestWindowManagerKeys::heldKeysAreToldAndMarked_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");    // of the notice
    QTest::addColumn<QStringList>("menu");     // the path to Preferences in the shelf's menu
    QTest::addColumn<QStringList>("labels");   // of the Show All, Hide All and Quick Search fields
    QTest::addColumn<QStringList>("reasons");  // beside the Show All field, and the Hide All field
    QTest::newRow("English")
        << "en" << "Hotkey Not Available"
        << QStringList{QStringLiteral("The hotkey Ctrl+F10 for “Show All Cabinets” could not be set up."),
                       QStringLiteral("The hotkey Ctrl+F11 for “Hide All Cabinets” could not be set up."),
                       QStringLiteral("The key Ctrl+F1 for “Quick Start” does not reach the program; the menu still "
                                      "offers “Quick Start”."),
                       QStringLiteral("Another program, often the window manager, already uses the key. "
                                      "Choose another key in Preferences.")}
        << QStringList{QStringLiteral("Personalize"), QStringLiteral("Preferences...")}
        << QStringList{QStringLiteral("Show All Cabinets:"), QStringLiteral("Hide All Cabinets:"),
                       QStringLiteral("Quick Search:")}
        << QStringList{QStringLiteral("Ctrl+F10 is held by another program, often the window manager, so it does "
                                      "nothing here. Choose another key."),
                       QStringLiteral("Ctrl+F11 is held by another program, often the window manager, so it does "
                                      "nothing here. Choose another key.")};
    QTest::newRow("German")
        << "de" << "Tastenkürzel nicht verfügbar"
        << QStringList{QStringLiteral("Das Tastenkürzel Strg+F10 für „Alle Schränke anzeigen“ konnte nicht "
                                      "eingerichtet werden."),
                       QStringLiteral("Das Tastenkürzel Strg+F11 für „Alle Schränke ausblenden“ konnte nicht "
                                      "eingerichtet werden."),
                       QStringLiteral("Die Taste Strg+F1 für „Schnellstart“ erreicht das Programm nicht; das Menü "
                                      "bietet „Schnellstart“ weiterhin an."),
                       QStringLiteral("Ein anderes Programm, oft der Fenstermanager, verwendet die Taste bereits. "
                                      "Wählen Sie in den Einstellungen eine andere Taste.")}
        << QStringList{QStringLiteral("Personalisieren"), QStringLiteral("Einstellungen...")}
        << QStringList{QStringLiteral("Alle Schränke anzeigen:"), QStringLiteral("Alle Schränke ausblenden:"),
                       QStringLiteral("Schnellsuche:")}
        << QStringList{QStringLiteral("Strg+F10 ist von einem anderen Programm belegt, oft vom Fenstermanager, und "
                                      "bewirkt hier nichts. Wählen Sie eine andere Taste."),
                       QStringLiteral("Strg+F11 ist von einem anderen Programm belegt, oft vom Fenstermanager, und "
                                      "bewirkt hier nichts. Wählen Sie eine andere Taste.")};
}

void TestWindowManagerKeys::heldKeysAreToldAndMarked()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, reasons);
    // The program's own keys, as a new user has them; only the cabinet's key is the user's.
    vorenda.resetToFirstStart();
    QVERIFY(vorenda.seedCabinet("0123456789abcdef0123456789abcdef",
                                "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>"));
    QVERIFY(vorenda.setLanguage(language));
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());

    // Fluxbox has a status area: the start shows no cabinet, only the notice, with every
    // held key in one message.
    const TextProbe::Window notice = probe.waitForWindow(QString(), title, 60000);
    QVERIFY(!notice.isNull());
    const QString told = notice.names().filter(lines.first()).value(0);
    for (const QString& line : lines)
        QVERIFY2(told.contains(line), qPrintable(told));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabScreen(notice.rect()),
                                           QStringLiteral("fluxbox-held-keys-%1.png").arg(language)));
    const QString noticeWindow = RunningVorenda::waitForWindow(QStringLiteral("^%1$").arg(title));
    QVERIFY(!noticeWindow.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), noticeWindow}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), title).isNull(); }, 15000));

    // A key fluxbox leaves free reaches the program: the cabinet's own. It was bound at
    // the start, before the notice was made.
    QVERIFY(RunningVorenda::cabinetWindows().isEmpty());
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+1")}));
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());

    // Preferences marks the fields of the held keys from the start, and says why beside
    // the first; Quick Search's key is free.
    TextProbe::Window panel = openFromShelfMenu(probe, cabinet, menu, labels.at(0));
    QVERIFY(!panel.isNull());
    QVERIFY(!probe.waitForWindow(QString(), reasons.at(0)).isNull());
    // Each field where the panel stands at the same look.
    const auto marks = [&] {
        return QStringList{marked(probe, labels.at(0)) ? QStringLiteral("marked") : QStringLiteral("plain"),
                           marked(probe, labels.at(1)) ? QStringLiteral("marked") : QStringLiteral("plain"),
                           marked(probe, labels.at(2)) ? QStringLiteral("marked") : QStringLiteral("plain")}
            .join(QLatin1Char(' '));
    };
    QVERIFY(QTest::qWaitFor([&] { return marks() == QLatin1String("marked marked plain"); }, 15000));
    panel = probe.window(QString(), labels.at(0));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabScreen(panel.rect()),
                                           QStringLiteral("fluxbox-held-keys-preferences-%1.png").arg(language)));

    // Another key for Show All, by keys: its mark goes at once, Hide All's stays and is
    // told now.
    QVERIFY(tabTo(probe, labels.at(0), labels.at(0)));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("space"), QStringLiteral("ctrl+shift+F10")}));
    QVERIFY(!probe.waitForWindow(QString(), reasons.at(1)).isNull());
    QVERIFY(QTest::qWaitFor([&] { return marks() == QLatin1String("plain marked plain"); }, 15000));
    const QString ok = QStringLiteral("OK");
    QVERIFY(tabTo(probe, labels.at(0), QString(), ok));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), labels.at(0)).isNull(); }, 15000));

    // The new key shows the cabinet the title bar's close hid.
    X11Properties::requestClose(xcb_window_t(cabinet.toUInt()));
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().isEmpty(); }, 15000));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+shift+F10")}));
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());

    // Told once: binding Hide All's key again at OK told nothing more, and Preferences
    // now marks Hide All's field alone.
    panel = openFromShelfMenu(probe, RunningVorenda::waitForCabinet(), menu, labels.at(0));
    QVERIFY(!panel.isNull());
    QVERIFY(probe.window(QString(), title).isNull());
    QVERIFY(!probe.waitForWindow(QString(), reasons.at(1)).isNull());
    QVERIFY(QTest::qWaitFor([&] { return marks() == QLatin1String("plain marked plain"); }, 15000));

    QVERIFY(vorenda.terminate());
    const QString main = vorenda.store() + QStringLiteral("Vorenda.dat");
    QCOMPARE(RunningVorenda::attributeValues(main, QStringLiteral("Hotkeys"), QStringLiteral("showall")),
             QStringList{QStringLiteral("Ctrl+Shift+F10")});
}

VORENDA_TEST_MAIN(TestWindowManagerKeys)

#include "tst_windowmanagerkeys_x11.moc"
