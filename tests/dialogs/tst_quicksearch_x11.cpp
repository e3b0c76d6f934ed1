#include "ProbeFocus.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "TrayHost.h"

#include <QDir>
#include <QSettings>

#include <functional>

// The real program on a real X server: Meta+Space calls up the quick search, a typed
// name filters both cabinets, shows them and counts their matches; with Google chosen,
// Return hands the desktop's opener (a stand-in xdg-open) the percent-encoded address.
// The provider list is reached by keys alone: Tab stops on its button, Alt+Down, F4 and
// Down open it on the provider in use, and the arrows and Return choose another. The
// close button in the header is a Tab stop too, and a key on it closes the window.
class TestQuickSearchRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void searchesCabinetsThenTheWeb();
    void providerChosenByKeys_data();
    void providerChosenByKeys();
    void closeButtonIsATabStop_data();
    void closeButtonIsATabStop();

private:
    // A cabinet data file listing items named `names`, each with a file of its own.
    bool writeCabinet(const QString& id, const QStringList& names) const;
    bool writeMainDataFile(const QStringList& ids) const;
    // Starts the program in `language`, read by `probe`, once the test's status area
    // `tray` is ready.
    bool startIn(const QString& language, const TextProbe& probe, const TrayHost& tray);
    static QString quickSearchWindow();
    // Presses the quick search's key until `window` finds the window shown.
    static bool openByItsKey(const std::function<TextProbe::Window()>& window);
    // Waits until the search field of `window` has the keys.
    static bool fieldHasTheKeys(const std::function<TextProbe::Window()>& window);
    QString logText() const;
    QStringList opened() const;

    RunningVorenda vorenda;
    QString record;
};

void TestQuickSearchRun::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    // The program's log tells what the window counted.
    QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Main/EnableLog"), true);
    settings.sync();
    record = TestEnvironment::instance()->root() + QStringLiteral("/opened.txt");
    TestEnvironment::instance()->installStub(
        QStringLiteral("xdg-open"), "printf '%s\\n' \"$@\" >> \"" + QFile::encodeName(record) + "\"\n");
}

void TestQuickSearchRun::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

bool TestQuickSearchRun::writeCabinet(const QString& id, const QStringList& names) const
{
    const QString files = TestEnvironment::instance()->root() + QStringLiteral("/files/");
    QDir().mkpath(files);
    QString items;
    for (const QString& name : names) {
        QFile target(files + name + QStringLiteral(".txt"));
        if (!target.open(QIODevice::WriteOnly))
            return false;
        items += QStringLiteral("<Item name=\"%1\" type=\"0\" label=\"1\"><target>%2</target></Item>\n")
                     .arg(name, target.fileName());
    }
    QDir().mkpath(vorenda.store() + QStringLiteral("Data"));
    QFile file(vorenda.dataFile(id));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n"
                              "<Root>\n<Uncategorized>\n%1</Uncategorized>\n</Root>\n")
                   .arg(items)
                   .toUtf8());
    return true;
}

bool TestQuickSearchRun::writeMainDataFile(const QStringList& ids) const
{
    QString cabinets;
    for (const QString& id : ids)
        cabinets += QStringLiteral("<Cabinet id=\"%1\"/>").arg(id);
    QDir().mkpath(vorenda.store());
    QFile file(vorenda.store() + QStringLiteral("Vorenda.dat"));
    return file.open(QIODevice::WriteOnly)
        && file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-Data>\n"
                                     "<Root><Cabinets>%1</Cabinets></Root>\n")
                          .arg(cabinets)
                          .toUtf8())
        > 0;
}

bool TestQuickSearchRun::startIn(const QString& language, const TextProbe& probe, const TrayHost& tray)
{
    if (!vorenda.setLanguage(language))
        return false;
    vorenda.useTextProbe(&probe);
    return QTest::qWaitFor([&] { return tray.isReady(); }, 10000) && vorenda.start();
}

QString TestQuickSearchRun::quickSearchWindow()
{
    return RunningVorenda::visibleWindows(QStringLiteral("^Vorenda Quick Search$")).value(0);
}

bool TestQuickSearchRun::openByItsKey(const std::function<TextProbe::Window()>& window)
{
    return QTest::qWaitFor(
        [&] {
            RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("super+space")});
            return QTest::qWaitFor([&] { return !window().isNull(); }, 500);
        },
        30000);
}

bool TestQuickSearchRun::fieldHasTheKeys(const std::function<TextProbe::Window()>& window)
{
    return QTest::qWaitFor([&] { return ProbeFocus::focusedNode(window()).role == QLatin1String("EditableText"); },
                           15000);
}

QString TestQuickSearchRun::logText() const
{
    const QDir desktop(TestEnvironment::instance()->home() + QStringLiteral("/Desktop"));
    QString text;
    for (const QString& name : desktop.entryList({QStringLiteral("vorenda_*.log")}, QDir::Files)) {
        QFile file(desktop.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

QStringList TestQuickSearchRun::opened() const
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestQuickSearchRun::searchesCabinetsThenTheWeb()
{
    const QString bills = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString work = QStringLiteral("fedcba9876543210fedcba9876543210");
    QVERIFY(writeCabinet(bills, {QStringLiteral("Invoice March"), QStringLiteral("Invoice April"),
                                 QStringLiteral("Receipts")}));
    QVERIFY(writeCabinet(work, {QStringLiteral("Report"), QStringLiteral("Old invoice")}));
    QVERIFY(writeMainDataFile({bills, work}));

    // With a status area listed cabinets start hidden; the hotkey works once the
    // program has bound it.
    TrayHost tray;
    QVERIFY(QTest::qWaitFor([&] { return tray.isReady(); }, 10000));
    QVERIFY(vorenda.start());
    QString window;
    QVERIFY(RunningVorenda::pressUntil(QStringLiteral("super+space"),
                                       [&] { return !(window = quickSearchWindow()).isEmpty(); }));
    QVERIFY(RunningVorenda::cabinetWindows().isEmpty());

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                                     QStringLiteral("invoice")}));
    // Both cabinets hold matches: they come up, and the window counts all three.
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::cabinetWindows().size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("Searched the cabinets: Results: 3 matches")), 10000);
    QVERIFY(!logText().contains(QStringLiteral("Searched the cabinets: Results: 1 match")));
    QCOMPARE(quickSearchWindow(), window);
    const QImage shot = RunningVorenda::settledGrab(RunningVorenda::windowGeometry(window));
    QVERIFY(!shot.isNull());
    QVERIFY(RunningVorenda::saveScreenshot(shot, QStringLiteral("quicksearch.png")));

    // Google, by its key while the window is active; the address is encoded.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    // The window takes its keys in the order they were sent: the provider changes before
    // the text is typed.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("alt+g")}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                                     QStringLiteral("c# tips")}));
    const QImage web = RunningVorenda::settledGrab(RunningVorenda::windowGeometry(window));
    QVERIFY(RunningVorenda::saveScreenshot(web, QStringLiteral("quicksearch-google.png")));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{QStringLiteral("https://www.google.com/search?q=c%23%20tips")},
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(quickSearchWindow().isEmpty(), 10000);

    // The provider and its history outlive the program.
    QVERIFY(vorenda.terminate());
    QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf"),
                       QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("QuickSearch/SearchProvider")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("QuickSearch/GoogleCompleter")).toStringList(),
             QStringList{QStringLiteral("c# tips")});
}

void TestQuickSearchRun::providerChosenByKeys_data()
{
    // The provider in use (its place in the list and its name), the keys that open the
    // list from the search field, the Downs to another and the address it searches at.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<QString>("inUseName");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("address");
    const QString tab = QStringLiteral("Tab");
    QTest::newRow("English, Tab, Alt+Down") << "en" << 1 << "Google" << QStringList{tab, QStringLiteral("alt+Down")}
                                            << 2 << "Bing" << "https://www.bing.com/search?q=c%23%20tips";
    QTest::newRow("German, Tab, F4, past a line") << "de" << 0 << "Vorenda" << QStringList{tab, QStringLiteral("F4")}
                                                  << 1 << "Google" << "https://www.google.com/search?q=c%23%20tips";
    QTest::newRow("English, Tab, Down") << "en" << 1 << "Google" << QStringList{tab, QStringLiteral("Down")} << 1
                                        << "Yahoo!" << "https://search.yahoo.com/search?&p=c%23%20tips";
    QTest::newRow("German, Alt+Down in the field") << "de" << 3 << "Bing" << QStringList{QStringLiteral("alt+Down")}
                                                   << 1 << "YubNub"
                                                   << "https://yubnub.org/parser/parse?command=c%23%20tips";
}

void TestQuickSearchRun::providerChosenByKeys()
{
    QFETCH(QString, language);
    QFETCH(int, inUse);
    QFETCH(QString, inUseName);
    QFETCH(QStringList, open);
    QFETCH(int, downs);
    QFETCH(QString, chosen);
    QFETCH(QString, address);
    const bool german = language == QLatin1String("de");
    const QString searchIn = german ? QStringLiteral("Suchen in") : QStringLiteral("Search in");
    const QString title = (german ? QStringLiteral("Schnellsuche – %1") : QStringLiteral("Quick Search - %1"));
    vorenda.resetToFirstStart();
    QFile::remove(record);
    const QString bills = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(writeCabinet(bills, {QStringLiteral("Receipts")}));
    QVERIFY(writeMainDataFile({bills}));
    {
        QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vorenda/Vorenda.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("QuickSearch/SearchProvider"), inUse);
    }
    TextProbe probe;
    TrayHost tray;
    QVERIFY(startIn(language, probe, tray));
    const auto window = [&] { return probe.window(QString(), searchIn); };
    QVERIFY(openByItsKey(window));
    QVERIFY(window().names().contains(title.arg(inUseName)));
    // The search field has the keys; Tab goes to the provider's button.
    QVERIFY(fieldHasTheKeys(window));
    for (const QString& key : open) {
        if (key == QLatin1String("Tab")) {
            QVERIFY(ProbeFocus::tabTo(probe, searchIn, 1));
            continue;
        }
        QVERIFY(RunningVorenda::pressKeys({key}));
    }

    // The list opens on the provider in use; the arrows go to another, Return takes it.
    const auto list = [&] { return probe.window(QStringLiteral("PopupMenu"), chosen); };
    QVERIFY(!probe.waitForWindow(QStringLiteral("PopupMenu"), chosen).isNull());
    QVERIFY(QTest::qWaitFor([&] { return ProbeFocus::focusedNode(list()).name == inUseName; }, 15000));
    for (int down = 0; down < downs; ++down) {
        const QString before = ProbeFocus::focusedNode(list()).name;
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Down")}));
        QVERIFY(QTest::qWaitFor([&] { return ProbeFocus::focusedNode(list()).name != before; }, 15000));
    }
    QCOMPARE(ProbeFocus::focusedNode(list()).name, chosen);
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return window().names().contains(title.arg(chosen)); }, 15000));
    QVERIFY(list().isNull());

    // The keys are back in the field, and the search goes to the provider chosen.
    QVERIFY(fieldHasTheKeys(window));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                                     QStringLiteral("c# tips")}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{address}, 15000);
}

void TestQuickSearchRun::closeButtonIsATabStop_data()
{
    // The keys that walk from the search field, the close button's name, the key that presses it.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("press");
    QTest::newRow("English, Tab, Space") << "en" << "Tab" << "Close" << "space";
    QTest::newRow("German, Shift+Tab, Return") << "de" << "shift+Tab" << QStringLiteral("Schließen") << "Return";
    QTest::newRow("Spanish, Tab, Return") << "es" << "Tab" << "Cerrar" << "Return";
}

void TestQuickSearchRun::closeButtonIsATabStop()
{
    QFETCH(QString, language);
    QFETCH(QString, walk);
    QFETCH(QString, close);
    QFETCH(QString, press);
    vorenda.resetToFirstStart();
    const QString bills = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(writeCabinet(bills, {QStringLiteral("Receipts")}));
    QVERIFY(writeMainDataFile({bills}));
    TextProbe probe;
    TrayHost tray;
    QVERIFY(startIn(language, probe, tray));
    const auto window = [&] { return probe.window(QString(), close); };
    QVERIFY(openByItsKey(window));
    QVERIFY(fieldHasTheKeys(window));

    // Every stop of the window is passed on the way: the field, the provider's button, the close button.
    QVERIFY(ProbeFocus::pressUntilIn(
        window, walk, [&](const TextProbe::Window& now) { return ProbeFocus::focusedNode(now).name == close; }, 2));
    QVERIFY(RunningVorenda::pressKeys({press}));
    QVERIFY(QTest::qWaitFor([] { return quickSearchWindow().isEmpty(); }, 15000));
}

VORENDA_TEST_MAIN(TestQuickSearchRun)
#include "tst_quicksearch_x11.moc"
