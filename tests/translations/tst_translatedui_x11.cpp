#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"

#include <QDir>
#include <QUrl>

#include <memory>

// The real program in German and in Spanish on a real X server: its status menu, opened
// from a status area, the preferences panel it opens from there, and the Cabinet menu
// of its cabinet's menu bar show their texts in the language chosen, key names
// included, as a screen reader reads them; the language list names the language in use.
// A picture of each is kept for inspection. The question before items are removed
// speaks of one item in the singular, in English too.
class TestTranslatedUiX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void menusAndPanelSpeakTheLanguage_data();
    void menusAndPanelSpeakTheLanguage();
    void removeQuestionCountsTheItems_data();
    void removeQuestionCountsTheItems();

private:
    // Checks that `window` shows every one of `texts`; the first missing one is named.
    static bool showsAll(const TextProbe::Window& window, const QStringList& texts);
    // The titles of the windows a first start shows in `language`.
    static QStringList firstRunTitles(const QString& language);
    // Starts the program in `language` on a first start and leaves its cabinet alone on
    // the screen; the cabinet's window, empty when any of it failed.
    QString startIn(const QString& language);

    std::unique_ptr<TrayHost> tray;
    TextProbe probe;
    RunningVorenda vorenda;
};

void TestTranslatedUiX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    // Registers the program's settings types, which the settings file shared with it holds.
    TestEnvironment::instance()->initializeGlobals();
    tray = std::make_unique<TrayHost>();
    QVERIFY2(tray->isReady(), "another program holds the system tray of screen 0");
    vorenda.useTextProbe(&probe);
}

void TestTranslatedUiX11::cleanup()
{
    // Each test starts on an empty store, where the program makes its first cabinet.
    vorenda.resetToFirstStart();
}

bool TestTranslatedUiX11::showsAll(const TextProbe::Window& window, const QStringList& texts)
{
    const QStringList names = window.names();
    for (const QString& text : texts) {
        if (!names.contains(text)) {
            qWarning("\"%s\" is not among the texts shown: \"%s\"", qPrintable(text),
                     qPrintable(names.join(QStringLiteral("\", \""))));
            return false;
        }
    }
    return true;
}

QStringList TestTranslatedUiX11::firstRunTitles(const QString& language)
{
    if (language == QLatin1String("de"))
        return {QStringLiteral("Willkommen bei Vorenda"), QStringLiteral("Schnellstart")};
    if (language == QLatin1String("es"))
        return {QStringLiteral("Le damos la bienvenida a Vorenda"), QString::fromUtf8("Inicio rápido")};
    return RunningVorenda::firstRunTitles();
}

QString TestTranslatedUiX11::startIn(const QString& language)
{
    if (!vorenda.configure() || !vorenda.setLanguage(language) || !vorenda.start())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty() || !RunningVorenda::dismissFirstRunWindows(10000, firstRunTitles(language)))
        return QString();
    return cabinet;
}

void TestTranslatedUiX11::menusAndPanelSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("firstRunTitles");
    QTest::addColumn<QStringList>("statusMenu");
    QTest::addColumn<QString>("preferencesEntry");
    QTest::addColumn<QStringList>("preferencesPanel");
    QTest::addColumn<QString>("cabinetButton");
    QTest::addColumn<QStringList>("cabinetMenu");

    // Key names as the desktop's Qt writes them in that language: "Strg", "Leertaste";
    // "Control", "Escape".
    // The texts as written here, in UTF-8.
    const auto texts = [](std::initializer_list<const char*> utf8) {
        QStringList list;
        for (const char* text : utf8)
            list << QString::fromUtf8(text);
        return list;
    };
    QTest::newRow("German") << QStringLiteral("de") << texts({"Willkommen bei Vorenda", "Schnellstart"})
                            << texts({"Schnellsuche\tMeta+Leertaste", "Alle anzeigen\tStrg+F10",
                                      "Alle ausblenden\tStrg+F11", "Schrank anzeigen", "Neuer Schrank",
                                      "Hilfe & Support", "Beenden\tStrg+Q"})
                            << QStringLiteral("Einstellungen...")
                            << texts({"Vorenda – Einstellungen", "Allgemein", "Schrank",
                                      "Beim Anmelden starten.  (Empfohlen)", "Tastenkürzel",
                                      "Alle Schränke anzeigen:", "Ablageordner", "Deutsch", "Abbrechen"})
                            << QStringLiteral("Schrank")
                            << texts({"Neuer Schrank", "Schrank ausblenden\tEsc", "Schrank löschen",
                                      "Vollbild anzeigen", "Immer im Vordergrund", "An Bildschirmrand andocken"});
    QTest::newRow("Spanish") << QStringLiteral("es") << texts({"Le damos la bienvenida a Vorenda", "Inicio rápido"})
                             << texts({"Búsqueda rápida\tMeta+Espacio", "Mostrar todos\tControl+F10",
                                       "Ocultar todos\tControl+F11", "Mostrar armario", "Nuevo armario",
                                       "Ayuda y soporte", "Salir\tControl+Q"})
                             << QStringLiteral("Preferencias...")
                             << texts({"Preferencias de Vorenda", "General", "Armario",
                                       "Iniciar con la sesión.  (Recomendado)", "Atajos de teclado",
                                       "Mostrar todos los armarios:", "Carpeta de almacenamiento", "Español",
                                       "Cancelar"})
                             << QStringLiteral("Armario")
                             << texts({"Nuevo armario", "Ocultar armario\tEscape", "Eliminar armario",
                                       "Mostrar a pantalla completa", "Siempre encima",
                                       "Acoplar al borde de la pantalla"});
}

void TestTranslatedUiX11::menusAndPanelSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, firstRunTitles);
    QFETCH(QStringList, statusMenu);
    QFETCH(QString, preferencesEntry);
    QFETCH(QStringList, preferencesPanel);
    QFETCH(QString, cabinetButton);
    QFETCH(QStringList, cabinetMenu);

    QVERIFY(vorenda.configure());
    QVERIFY(vorenda.setLanguage(language));
    QVERIFY(vorenda.start());
    QVERIFY(!RunningVorenda::waitForCabinet().isEmpty());
    // The welcome wizard and the quick-start panel come up under their translated titles.
    QVERIFY(RunningVorenda::dismissFirstRunWindows(10000, firstRunTitles));

    // The status menu, from a right click on the status icon.
    QVERIFY2(QTest::qWaitFor([&] { return !tray->icons().isEmpty(); }, 15000), "the status icon never docked");
    const QPoint icon = tray->icons().first().center();
    TextProbe::Window trayMenu;
    QVERIFY(RunningVorenda::rightClickUntilMenu([icon] { return std::optional<QPoint>(icon); }, [&] {
        trayMenu = probe.waitForWindow(QStringLiteral("PopupMenu"), statusMenu.first(), 8000);
        return !trayMenu.isNull();
    }));
    QVERIFY(showsAll(trayMenu, statusMenu));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::settledGrab(trayMenu.rect()),
                                           QStringLiteral("translated-%1-status-menu.png").arg(language)));

    // Its preferences entry opens the preferences panel.
    const QRect preferences = trayMenu.rectOf(preferencesEntry);
    QVERIFY2(!preferences.isEmpty(), qPrintable(preferencesEntry));
    QVERIFY(RunningVorenda::clickAt(preferences.center()));
    const TextProbe::Window panel = probe.waitForWindow(QString(), preferencesPanel.first());
    QVERIFY(!panel.isNull());
    QVERIFY(showsAll(panel, preferencesPanel));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::settledGrab(panel.rect()),
                                           QStringLiteral("translated-%1-preferences.png").arg(language)));
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(preferencesPanel.last()).center()));
    QVERIFY(QTest::qWaitFor(
        [&] { return probe.window(QString(), preferencesPanel.first()).isNull(); }, 10000));

    // The Cabinet menu of the cabinet's menu bar.
    const TextProbe::Window cabinet = probe.waitForWindow(QString(), cabinetButton);
    QVERIFY(!cabinet.isNull());
    QCOMPARE(cabinet.title(), QStringLiteral("Vorenda"));
    QVERIFY(RunningVorenda::clickAt(cabinet.rectOf(cabinetButton).center()));
    const TextProbe::Window cabinetMenuWindow = probe.waitForWindow(QStringLiteral("PopupMenu"), cabinetMenu.first());
    QVERIFY(!cabinetMenuWindow.isNull());
    QVERIFY(showsAll(cabinetMenuWindow, cabinetMenu));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::settledGrab(cabinetMenuWindow.rect()),
                                           QStringLiteral("translated-%1-cabinet-menu.png").arg(language)));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));

    QVERIFY(vorenda.terminate());
}

void TestTranslatedUiX11::removeQuestionCountsTheItems_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("question");
    QTest::newRow("English, one") << QStringLiteral("en") << 1
                                  << QStringLiteral("Are you sure you want to remove the following item?");
    QTest::newRow("German, one") << QStringLiteral("de") << 1
                                 << QStringLiteral("Möchten Sie das folgende Objekt wirklich entfernen?");
    QTest::newRow("Spanish, one") << QStringLiteral("es") << 1
                                  << QStringLiteral("¿Seguro que desea quitar el siguiente elemento?");
    QTest::newRow("German, two") << QStringLiteral("de") << 2
                                 << QStringLiteral("Möchten Sie die folgenden 2 Objekte wirklich entfernen?");
}

// The question before items leave the cabinet speaks of one item in the singular.
void TestTranslatedUiX11::removeQuestionCountsTheItems()
{
    QFETCH(QString, language);
    QFETCH(int, items);
    QFETCH(QString, question);

    const QString cabinet = startIn(language);
    QVERIFY(!cabinet.isEmpty());
    QList<QUrl> files;
    for (int i = 1; i <= items; ++i) {
        QFile note(QDir(TestEnvironment::instance()->root()).filePath(QStringLiteral("note-%1.txt").arg(i)));
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("note\n") == 5);
        files << QUrl::fromLocalFile(note.fileName());
    }
    QVERIFY(vorenda.holdOnClipboard(files));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    // Select all and remove, until the pasted items are there to be removed.
    const bool asked = QTest::qWaitFor(
        [&] {
            RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("Delete")});
            return !probe.waitForWindow(QString(), question, 2000).isNull();
        },
        30000);
    QVERIFY2(asked, qPrintable(question));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(vorenda.terminate());
}

VORENDA_TEST_MAIN(TestTranslatedUiX11)
#include "tst_translatedui_x11.moc"
