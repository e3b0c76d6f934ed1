#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QFile>

// The real program on a real X server, by keys alone: Item Properties opened with F3,
// a new name typed, Tab to a button and Return. Return presses the button that has the
// focus, so Cancel keeps the item as it was and OK saves the name, in every language.
class TestItemPropertiesKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();

private:
    bool seedCabinet() const;
    // The name of the shown node with the keyboard focus in the window holding `text`.
    static QString focusedName(const TextProbe& probe, const QString& text);

    RunningVorenda vorenda;
};

void TestItemPropertiesKeys::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestItemPropertiesKeys::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

bool TestItemPropertiesKeys::seedCabinet() const
{
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/note.txt");
    QFile note(target);
    return note.open(QIODevice::WriteOnly)
        && vorenda.seedCabinet("0123456789abcdef0123456789abcdef",
                               "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>",
                               "<Item name=\"note\" type=\"0\"><target>" + QFile::encodeName(target)
                                   + "</target></Item>");
}

QString TestItemPropertiesKeys::focusedName(const TextProbe& probe, const QString& text)
{
    const TextProbe::Window window = probe.window(QString(), text);
    for (const TextProbe::Node& node : window.nodes) {
        if (node.focused && node.shown)
            return node.name.trimmed();
    }
    return QString();
}

void TestItemPropertiesKeys::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("saved");
    QTest::newRow("English, Cancel") << "en" << "Cancel" << "Cancel" << "note";
    QTest::newRow("German, Cancel") << "de" << "Abbrechen" << "Abbrechen" << "note";
    QTest::newRow("English, OK") << "en" << "Cancel" << "OK" << "Renamed";
}

void TestItemPropertiesKeys::returnPressesTheFocusedButton()
{
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, button);
    QFETCH(QString, saved);
    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.setLanguage(language));
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());

    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Home"), QStringLiteral("F3")}));
    QVERIFY(!probe.waitForWindow(QString(), cancel).isNull());
    // The name field has the focus with its text selected: typing replaces it.
    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), cancel).focusRect().isNull(); }, 15000));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("Renamed")}));
    for (int tabs = 0; tabs < 12 && focusedName(probe, cancel) != button; ++tabs) {
        // Fields have no names: the focus is followed by its place.
        const QRect before = probe.window(QString(), cancel).focusRect();
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Tab")}));
        QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).focusRect() != before; }, 15000));
    }
    QCOMPARE(focusedName(probe, cancel), button);

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).isNull(); }, 15000));
    // The orderly end saves every cabinet: the file holds what the button decided.
    QVERIFY(vorenda.terminate());
    const QList<RunningVorenda::SavedItem> items = vorenda.savedItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().name, saved);
}

VORENDA_TEST_MAIN(TestItemPropertiesKeys)

#include "tst_itempropertieskeys_x11.moc"
