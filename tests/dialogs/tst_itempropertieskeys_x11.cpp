#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "X11Properties.h"

#include <QFile>
#include <QImage>

// The real program on a real X server, by keys alone: Item Properties opened with F3,
// a new name typed, Tab to a button and Return. The focused button shows its focus, and
// Return presses it, so Cancel keeps the item as it was and OK saves the name, in every
// language. Show All meanwhile leaves the dialog above its cabinet.
class TestItemPropertiesKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void showAllLeavesItAboveItsCabinet();

private:
    bool seedCabinet() const;
    // Starts the program, shows its cabinet and opens Item Properties on its item with
    // the keys; the cabinet's window, empty when any of it failed.
    QString openProperties(TextProbe& probe);
    // Whether the X server stacks `lower` below `upper`.
    static bool stackedBelow(const QString& lower, const QString& upper);
    // The _NET_WM_USER_TIME of `window`, kept where its _NET_WM_USER_TIME_WINDOW says.
    static QVector<quint32> userTime(const QString& window);
    // The name of the shown node with the keyboard focus in the window holding `text`.
    static QString focusedName(const TextProbe& probe, const QString& text);
    // Whether two pictures of a button differ plainly within its frame (two pixels from
    // each side).
    static bool differsInside(const QImage& before, const QImage& after);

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

QString TestItemPropertiesKeys::openProperties(TextProbe& probe)
{
    vorenda.useTextProbe(&probe);
    if (!vorenda.start() || !RunningVorenda::showCabinetByHotkey())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty()
        || !RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet})
        || !RunningVorenda::pressKeys({QStringLiteral("Home"), QStringLiteral("F3")}))
        return QString();
    return cabinet;
}

bool TestItemPropertiesKeys::stackedBelow(const QString& lower, const QString& upper)
{
    const QStringList order = X11Properties::stackingOrder();
    return order.contains(lower) && order.indexOf(lower) < order.indexOf(upper);
}

QVector<quint32> TestItemPropertiesKeys::userTime(const QString& window)
{
    const auto id = xcb_window_t(window.toUInt());
    const QVector<quint32> kept = X11Properties::property32(id, "_NET_WM_USER_TIME_WINDOW", XCB_ATOM_WINDOW);
    return X11Properties::property32(kept.isEmpty() ? id : kept.first(), "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL);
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

bool TestItemPropertiesKeys::differsInside(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.width() <= 4 || before.height() <= 4)
        return false;
    for (int y = 2; y < before.height() - 2; ++y) {
        for (int x = 2; x < before.width() - 2; ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            // Plainly, not by a faint shade.
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 90)
                return true;
        }
    }
    return false;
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
    QVERIFY(!openProperties(probe).isEmpty());
    QVERIFY(!probe.waitForWindow(QString(), cancel).isNull());
    // The name field has the focus with its text selected: typing replaces it.
    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), cancel).focusRect().isNull(); }, 15000));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("Renamed")}));
    const QRect buttonArea = probe.window(QString(), cancel).rectOf(button);
    QVERIFY(!buttonArea.isEmpty());
    const QImage unfocused = RunningVorenda::settledGrab(buttonArea);
    for (int tabs = 0; tabs < 12 && focusedName(probe, cancel) != button; ++tabs) {
        // Fields have no names: the focus is followed by its place.
        const QRect before = probe.window(QString(), cancel).focusRect();
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Tab")}));
        QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).focusRect() != before; }, 15000));
    }
    QCOMPARE(focusedName(probe, cancel), button);
    // The focus shows inside the button's frame, where neither the default button's mark
    // nor the frame's colour lies: a focused OK is told from the default one, a focused
    // Cancel from the default OK.
    QImage focused;
    const bool shows = QTest::qWaitFor(
        [&] { return differsInside(unfocused, focused = RunningVorenda::grabScreen(buttonArea)); }, 10000);
    QVERIFY(RunningVorenda::saveScreenshot(unfocused, QStringLiteral("item-properties-%1-unfocused.png").arg(button)));
    QVERIFY(RunningVorenda::saveScreenshot(focused, QStringLiteral("item-properties-%1-focused.png").arg(button)));
    QVERIFY(shows);

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).isNull(); }, 15000));
    // The orderly end saves every cabinet: the file holds what the button decided.
    QVERIFY(vorenda.terminate());
    const QList<RunningVorenda::SavedItem> items = vorenda.savedItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().name, saved);
}

// Show All (pressed twice on a busy machine, say) brings the cabinet to the front while
// Item Properties, which keeps the keyboard, is open on it: the dialog stays above the
// cabinet, also without a window manager that keeps a dialog above its window.
void TestItemPropertiesKeys::showAllLeavesItAboveItsCabinet()
{
    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    TextProbe probe;
    const QString cabinet = openProperties(probe);
    QVERIFY(!cabinet.isEmpty());
    const QString dialog = RunningVorenda::waitForWindow(QStringLiteral("^Vorenda Properties$"));
    QVERIFY(!dialog.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), QStringLiteral("Cancel")).focusRect().isNull(); },
                            15000));
    QVERIFY(QTest::qWaitFor([&] { return stackedBelow(cabinet, dialog); }, 10000));

    const QVector<quint32> before = userTime(cabinet);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F10")}));
    // Show All has raised the cabinet once it asks for the focus, with a new user time;
    // the dialog comes up again after it.
    QVERIFY(QTest::qWaitFor([&] { return userTime(cabinet) != before; }, 15000));
    QVERIFY2(QTest::qWaitFor([&] { return stackedBelow(cabinet, dialog); }, 10000),
             qPrintable(QStringLiteral("cabinet %1, dialog %2, bottom first: %3")
                            .arg(cabinet, dialog, X11Properties::stackingOrder().join(QLatin1Char(' ')))));
}

VORENDA_TEST_MAIN(TestItemPropertiesKeys)

#include "tst_itempropertieskeys_x11.moc"
