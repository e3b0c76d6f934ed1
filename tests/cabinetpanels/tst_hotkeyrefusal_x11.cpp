#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>

// The real program on a real X server: a hotkey field that is given the quit key, or a
// key another hotkey has, says why beside the field, in the user's language, and OK
// keeps the panel open with the keys saved as they were.
class TestHotkeyRefusal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void refusedKeyIsNotKept_data();
    void refusedKeyIsNotKept();

private:
    RunningVorenda vorenda;
};

void TestHotkeyRefusal::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestHotkeyRefusal::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

void TestHotkeyRefusal::refusedKeyIsNotKept_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("menu");  // the path to the panel in the shelf's menu
    QTest::addColumn<QString>("before");    // the label of a field given the key first; empty for none
    QTest::addColumn<QString>("field");     // the label of the field
    QTest::addColumn<QString>("press");     // in xdotool's names
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("buttons");   // OK and Cancel, a tab between
    const QStringList preferences{QStringLiteral("Personalize"), QStringLiteral("Preferences...")};
    const QString english = QStringLiteral("OK\tCancel");
    QTest::newRow("quit key, English") << "en" << preferences << "" << "Show All Cabinets:" << "ctrl+q"
                                       << "Ctrl+Q quits the program, so it cannot be a hotkey." << english;
    QTest::newRow("quit key, German")
        << "de" << QStringList{QStringLiteral("Personalisieren"), QStringLiteral("Einstellungen...")}
        << "" << "Alle Schränke anzeigen:" << "ctrl+q" << "Strg+Q beendet das Programm und kann daher kein Tastenkürzel sein."
        << "OK\tAbbrechen";
    QTest::newRow("quit key, Spanish")
        << "es" << QStringList{QStringLiteral("Personalizar"), QStringLiteral("Preferencias...")}
        << "" << "Mostrar todos los armarios:" << "ctrl+q" << "Control+Q cierra el programa, por eso no puede ser un atajo."
        << "Aceptar\tCancelar";
    // The program's own hotkeys are bound on the whole screen: a new key, set twice.
    QTest::newRow("Hide All's key for Quick Search")
        << "en" << preferences << "Hide All Cabinets:" << "Quick Search:" << "ctrl+alt+h"
        << "Ctrl+Alt+H is already the hotkey of “Hide All Cabinets”." << english;
    QTest::newRow("quit key for the cabinet, German")
        << "de" << QStringList{QStringLiteral("Personalisieren"), QStringLiteral("Allgemein")}
        << "" << "Tastenkürzel des Schranks:" << "ctrl+q"
        << "Strg+Q beendet das Programm und kann daher kein Tastenkürzel sein." << "OK\tAbbrechen";
}

void TestHotkeyRefusal::refusedKeyIsNotKept()
{
    QFETCH(QString, language);
    QFETCH(QStringList, menu);
    QFETCH(QString, before);
    QFETCH(QString, field);
    QFETCH(QString, press);
    QFETCH(QString, reason);
    QFETCH(QString, buttons);
    const QString ok = buttons.section(QLatin1Char('\t'), 0, 0);
    const QString cancel = buttons.section(QLatin1Char('\t'), 1, 1);
    TextProbe probe;
    const QString cabinet = vorenda.startWithOneCabinet(probe, {}, language);
    QVERIFY(!cabinet.isEmpty());

    const TextProbe::Window panel = openFromShelfMenu(probe, cabinet, menu, field);
    QVERIFY(!panel.isNull());
    for (const QString& label : {before, field}) {
        if (label.isEmpty())
            continue;
        const QRect target = panel.fieldBeside(label);
        QVERIFY(!target.isEmpty());
        QVERIFY(RunningVorenda::clickAt(target.center()));
        QVERIFY(RunningVorenda::pressKeys({press}));
    }
    QVERIFY(!probe.waitForWindow(QString(), reason).isNull());
    // Kept for a look at the reason beside its field.
    QString picture = QStringLiteral("hotkey-refused-%1.png").arg(QString::fromUtf8(QTest::currentDataTag()));
    picture.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')).remove(QLatin1Char('\''));
    const QRect shown = probe.window(QString(), reason).rect();
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabScreen(shown), picture));

    // OK leaves the panel as it is; Cancel closes it. Had OK taken the key, the files
    // would hold it.
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(ok).center()));
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(cancel).center()));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), field).isNull(); }, 15000));
    QVERIFY(vorenda.terminate());
    const QString main = vorenda.store() + QStringLiteral("Vorenda.dat");
    const QString hotkeys = QStringLiteral("Hotkeys");
    QCOMPARE(RunningVorenda::attributeValues(main, hotkeys, QStringLiteral("showall")),
             QStringList{QStringLiteral("Ctrl+F10")});
    QCOMPARE(RunningVorenda::attributeValues(main, hotkeys, QStringLiteral("quicksearch")),
             QStringList{QStringLiteral("Meta+Space")});
    QCOMPARE(RunningVorenda::attributeValues(vorenda.dataFile(vorenda.listedIds().value(0)), hotkeys,
                                             QStringLiteral("show")),
             QStringList{QStringLiteral("Ctrl+1")});
}

VORENDA_TEST_MAIN(TestHotkeyRefusal)
#include "tst_hotkeyrefusal_x11.moc"
