#include "DragSourceRun.h"
#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>

// The real program on a real X server, given text by a drag from another program (this
// test started a second time): its search box and the text fields of Properties answer
// Copy, never Move, which would make the source delete what it gave; a source that
// offers Move alone is refused. So do the fields of the panels, but for the hotkey
// fields, which take keys alone: a drop there is refused and OK keeps the hotkey. A field
// whose check refuses the text (a number out of its range) answers Ignore too.
class TestFieldDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textFieldsAnswerCopy_data();
    void textFieldsAnswerCopy();

private:
    // The item of a cabinet of one: a note, made anew; empty when it cannot be made.
    static QByteArray noteItem();

    RunningVorenda vorenda;
};

void TestFieldDrops::initTestCase()
{
    DragSourceRun::serveIfAsked();
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestFieldDrops::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

QByteArray TestFieldDrops::noteItem()
{
    const QString target = TestEnvironment::instance()->root() + QStringLiteral("/note.txt");
    QFile note(target);
    if (!note.open(QIODevice::WriteOnly))
        return QByteArray();
    return "<Item name=\"note\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>";
}

void TestFieldDrops::textFieldsAnswerCopy_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("text");
    const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
    const QByteArray words = "dragged words";
    QTest::newRow("search box") << QStringLiteral("search") << copyOrMove << int(Qt::CopyAction) << words;
    QTest::newRow("search box, move alone")
        << QStringLiteral("search") << int(Qt::MoveAction) << int(Qt::IgnoreAction) << words;
    QTest::newRow("name in Properties") << QStringLiteral("Name:") << copyOrMove << int(Qt::CopyAction) << words;
    QTest::newRow("description in Properties")
        << QStringLiteral("Description:") << copyOrMove << int(Qt::CopyAction) << words;
    QTest::newRow("cabinet name in Personalization")
        << QStringLiteral("Cabinet Name:") << copyOrMove << int(Qt::CopyAction) << words;
    QTest::newRow("cabinet hotkey in Personalization")
        << QStringLiteral("Cabinet Hotkey:") << copyOrMove << int(Qt::IgnoreAction) << words;
    QTest::newRow("hotkey in Preferences")
        << QStringLiteral("Show All Cabinets:") << copyOrMove << int(Qt::IgnoreAction) << words;
    QTest::newRow("number out of range in Preferences")
        << QStringLiteral("Maximum thumbnail size [ 32...256 ]:") << copyOrMove << int(Qt::IgnoreAction)
        << QByteArray("9999");
}

void TestFieldDrops::textFieldsAnswerCopy()
{
    QFETCH(QString, field);
    QFETCH(int, actions);
    QFETCH(int, answer);
    QFETCH(QByteArray, text);
    const bool inPreferences = field == QLatin1String("Show All Cabinets:") || field.startsWith(QLatin1String("Maximum"));
    const QByteArray note = noteItem();
    QVERIFY(!note.isEmpty());
    TextProbe probe;
    const QString cabinet = vorenda.startWithOneCabinet(probe, note);
    QVERIFY(!cabinet.isEmpty());

    QRect target;
    TextProbe::Window panel;
    if (field.startsWith(QLatin1String("Cabinet ")) || inPreferences) {
        const QString entry = field.startsWith(QLatin1String("Cabinet ")) ? QStringLiteral("General")
                                                                          : QStringLiteral("Preferences...");
        // A page that is not shown holds nothing a probe can see: the panel is known by its first page.
        const QString firstPageField =
            field.startsWith(QLatin1String("Maximum")) ? QStringLiteral("Show All Cabinets:") : field;
        panel = openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), entry}, firstPageField);
        QVERIFY(!panel.isNull());
        if (field.startsWith(QLatin1String("Maximum"))) {
            // On the panel's second page.
            const QRect shown = panel.rect();
            QVERIFY(RunningVorenda::clickAt(panel.rectOf(QStringLiteral("Cabinet")).center()));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    panel = probe.window(QString(), field);
                    return !panel.isNull() && shown.contains(panel.fieldBeside(field));
                },
                15000));
        }
        target = panel.fieldBeside(field);
    } else if (field == QLatin1String("search")) {
        // The cabinet's window, by its menu bar.
        const TextProbe::Window window = probe.waitForWindow(QString(), QStringLiteral("Personalize"));
        QVERIFY(!window.isNull());
        for (const TextProbe::Node& node : window.nodes) {
            if (node.role == QLatin1String("EditableText") && node.shown)
                target = node.rect;
        }
    } else {
        // Properties of the one item: selected, then F3.
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("F3")}));
        const TextProbe::Window properties = probe.waitForWindow(QString(), field);
        QVERIFY(!properties.isNull());
        target = properties.fieldBeside(field);
    }
    QVERIFY(!target.isEmpty());

    // Another program drags the words, offering the actions given (Move proposed where
    // offered, as an editor does).
    DragSourceRun source;
    DragSourceRun::Offer offer;
    offer.formats.insert(QStringLiteral("text/plain"), text);
    offer.actions = Qt::DropActions(actions);
    offer.proposed = offer.actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
    QVERIFY(source.start(offer));
    int answered = -1;
    QVERIFY(source.dragTo(target.center(), &answered));
    QCOMPARE(answered, answer);
    QVERIFY(source.finish());
    if (panel.isNull()) {
        QVERIFY(vorenda.terminate());
        return;
    }

    // OK keeps the hotkeys as they were, and the name takes the words.
    QVERIFY(RunningVorenda::clickAt(panel.rectOf(QStringLiteral("OK")).center()));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), field).isNull(); }, 15000));
    QVERIFY(vorenda.terminate());
    const QString data = vorenda.dataFile(vorenda.listedIds().value(0));
    QCOMPARE(RunningVorenda::attributeValues(data, QStringLiteral("Hotkeys"), QStringLiteral("show")),
             QStringList{QStringLiteral("Ctrl+1")});
    QCOMPARE(RunningVorenda::attributeValues(vorenda.store() + QStringLiteral("Vorenda.dat"), QStringLiteral("Hotkeys"),
                                             QStringLiteral("showall")),
             QStringList{QStringLiteral("Ctrl+F10")});
    const QString name = RunningVorenda::attributeValues(data, QStringLiteral("Window"), QStringLiteral("name")).value(0);
    QCOMPARE(name.contains(QLatin1String("dragged words")), field == QLatin1String("Cabinet Name:"));
    QCOMPARE(RunningVorenda::attributeValues(vorenda.store() + QStringLiteral("Vorenda.dat"), QStringLiteral("General"),
                                             QStringLiteral("maxthumbsize")),
             QStringList{QStringLiteral("128")});
}

VORENDA_TEST_MAIN(TestFieldDrops)
#include "tst_fielddrops_x11.moc"
