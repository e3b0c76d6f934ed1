#include "ProbeFocus.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"

#include <QFile>

// The real program on a real X server, by keys alone: the tag chips of Item Properties
// reached by Tab show which chip the keyboard is on, Space switches that chip, Delete
// asks about that chip only, and Return on Add Tag adds the typed tag and keeps the
// window open, in English and German.
class TestTagChipKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void spaceSwitchesTheFocusedChip_data();
    void spaceSwitchesTheFocusedChip();
    void deleteAsksAboutTheFocusedChipOnly_data();
    void deleteAsksAboutTheFocusedChipOnly();
    void returnOnAddTagAddsTheTag_data();
    void returnOnAddTagAddsTheTag();

private:
    // Starts the program in `language` on a cabinet of "note" (tagged alpha) and
    // "other" (beta, gamma), and opens Item Properties of "note" by F3.
    void openProperties(const QString& language);
    // Tabs from the name field into the chips; the chip the keyboard is on then.
    QString tabIntoChips();
    // Presses `keys` and waits until the keyboard is on the chip `chip`.
    bool moveToChip(const QStringList& keys, const QString& chip);
    // Tabs to the button named `button` and presses Return.
    bool press(const QString& button);
    // The tags the cabinet file holds for the item `name`, after an orderly end.
    QString savedTags(const QString& name);

    // The focus comes back to Item Properties from its question as a window manager gives it.
    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    TextProbe probe;
    QString cancel;
};

namespace {

QByteArray item(const QString& name, const QByteArray& tags)
{
    const QString target = TestEnvironment::instance()->root() + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    return "<Item name=\"" + name.toUtf8() + "\" type=\"0\"><target>" + QFile::encodeName(target) + "</target><tags>"
        + tags + "</tags></Item>";
}

QString cancelIn(const QString& language)
{
    return language == QLatin1String("de") ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
}

} // namespace

void TestTagChipKeys::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestTagChipKeys::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

void TestTagChipKeys::openProperties(const QString& language)
{
    vorenda.resetToFirstStart();
    const QByteArray items = item(QStringLiteral("note"), "alpha") + item(QStringLiteral("other"), "beta,gamma");
    QVERIFY(vorenda.seedCabinet("0123456789abcdef0123456789abcdef",
                                "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>", items));
    QVERIFY(vorenda.setLanguage(language));
    cancel = cancelIn(language);
    probe.forget();
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Home")}));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("note")));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("F3")}));
    QVERIFY(!probe.waitForWindow(QString(), cancel).isNull());
    // The name field has the focus once the window has come.
    QVERIFY(QTest::qWaitFor([&] { return !probe.window(QString(), cancel).focusRect().isNull(); }, 15000));
}

QString TestTagChipKeys::tabIntoChips()
{
    // In the chips' view the chip the keyboard is on has the focus with the view.
    if (!ProbeFocus::pressUntil(probe, QStringLiteral("Tab"), [](const TextProbe::Window& window) {
            return ProbeFocus::focusedNode(window).role == QLatin1String("ListItem");
        }))
        return QString();
    return ProbeFocus::focusedName(probe);
}

bool TestTagChipKeys::moveToChip(const QStringList& keys, const QString& chip)
{
    return RunningVorenda::pressKeys(keys) && ProbeFocus::waitForFocusOn(probe, chip);
}

bool TestTagChipKeys::press(const QString& button)
{
    return ProbeFocus::tabTo(probe, button) && RunningVorenda::pressKeys({QStringLiteral("Return")});
}

QString TestTagChipKeys::savedTags(const QString& name)
{
    if (!vorenda.terminate())
        return QStringLiteral("(no orderly end)");
    for (const RunningVorenda::SavedItem& saved : vorenda.savedItems()) {
        if (saved.name == name)
            return saved.tags;
    }
    return QStringLiteral("(no item)");
}

void TestTagChipKeys::spaceSwitchesTheFocusedChip_data()
{
    // The chips are alpha (marked), beta, gamma; the keys from the first chip, then Space.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("tags");
    QTest::newRow("English, Right: beta added") << "en" << QStringList{QStringLiteral("Right")} << "beta"
                                               << "alpha,beta";
    QTest::newRow("German, alpha taken off") << "de" << QStringList{} << "alpha" << "";
    QTest::newRow("German, End: gamma added") << "de" << QStringList{QStringLiteral("End")} << "gamma"
                                             << "alpha,gamma";
}

void TestTagChipKeys::spaceSwitchesTheFocusedChip()
{
    QFETCH(QString, language);
    QFETCH(QStringList, keys);
    QFETCH(QString, chip);
    QFETCH(QString, tags);
    openProperties(language);
    QCOMPARE(tabIntoChips(), QStringLiteral("alpha"));
    // The frame around the chip is seen: its bright inner ring lies within the chip.
    const QRect chipArea = probe.window(QString(), cancel).rectOf(QStringLiteral("alpha"));
    QVERIFY(!chipArea.isNull());
    const QImage shot = RunningVorenda::grabScreen(chipArea);
    bool ring = false;
    for (int y = 0; y < shot.height() && !ring; ++y) {
        for (int x = 0; x < shot.width() && !ring; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            ring = pixel.red() > 200 && pixel.green() > 140 && pixel.green() < 230 && pixel.blue() < 90;
        }
    }
    QVERIFY2(ring, "no focus frame drawn on the chip the keyboard is on");

    if (!keys.isEmpty())
        QVERIFY(moveToChip(keys, chip));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("space")}));
    // Space switches, it does not leave the chips.
    QCOMPARE(ProbeFocus::focusedName(probe), chip);
    QVERIFY(press(QStringLiteral("OK")));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).isNull(); }, 15000));
    QCOMPARE(savedTags(QStringLiteral("note")), tags);
}

void TestTagChipKeys::deleteAsksAboutTheFocusedChipOnly_data()
{
    // The keys that answer the question about gamma.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QStringList>("answer");
    QTest::newRow("English, Escape") << "en" << "No" << QStringList{QStringLiteral("Escape")};
    QTest::newRow("German, Escape") << "de" << "Nein" << QStringList{QStringLiteral("Escape")};
    QTest::newRow("German, Return on No") << "de" << "Nein" << QStringList{};
}

void TestTagChipKeys::deleteAsksAboutTheFocusedChipOnly()
{
    QFETCH(QString, language);
    QFETCH(QString, no);
    QFETCH(QStringList, answer);
    openProperties(language);
    QCOMPARE(tabIntoChips(), QStringLiteral("alpha"));
    QVERIFY(moveToChip({QStringLiteral("End")}, QStringLiteral("gamma")));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Delete")}));

    // The question names the chip the keyboard is on, and no other.
    TextProbe::Window question;
    QVERIFY(QTest::qWaitFor(
        [&] {
            question = probe.window(QString(), no);
            return !question.isNull();
        },
        15000));
    QVERIFY2(ProbeFocus::shows(question, QStringLiteral("gamma")), qPrintable(question.names().join(QLatin1Char('|'))));
    QVERIFY(!ProbeFocus::shows(question, QStringLiteral("alpha")));
    QVERIFY(!ProbeFocus::shows(question, QStringLiteral("beta")));
    if (answer.isEmpty())
        QVERIFY(press(no));
    else
        QVERIFY(RunningVorenda::pressKeys(answer));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), no).isNull(); }, 15000));

    // The chip stays, the keyboard on it; the other item keeps the tag.
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("gamma")));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).isNull(); }, 15000));
    QCOMPARE(savedTags(QStringLiteral("other")), QStringLiteral("beta,gamma"));
}

void TestTagChipKeys::returnOnAddTagAddsTheTag_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("addTag");
    QTest::newRow("English") << "en" << "Add Tag";
    QTest::newRow("German") << "de" << "Schlagwort hinzufügen";
}

void TestTagChipKeys::returnOnAddTagAddsTheTag()
{
    QFETCH(QString, language);
    QFETCH(QString, addTag);
    openProperties(language);
    // The tag field stands just before its button.
    QVERIFY(ProbeFocus::tabTo(probe, addTag));
    QVERIFY(ProbeFocus::pressUntil(probe, QStringLiteral("shift+Tab"), [&](const TextProbe::Window& window) {
        return ProbeFocus::focusedNode(window).name.trimmed() != addTag;
    }));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("delta")}));
    QVERIFY(press(addTag));

    // The window stays with the new chip in it.
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).names().contains(QStringLiteral("delta")); },
                            15000));
    QVERIFY(!probe.window(QString(), cancel).isNull());
    QVERIFY(press(QStringLiteral("OK")));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), cancel).isNull(); }, 15000));
    QCOMPARE(savedTags(QStringLiteral("note")), QStringLiteral("alpha,delta"));
}

VORENDA_TEST_MAIN(TestTagChipKeys)

#include "tst_tagchipkeys_x11.moc"
