#include "RunningVorenda.h"
#include "ShelfMenuPanel.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

// The real program on a real X server, given text by a drag from another program (this
// test started a second time): its search box and the text fields of Properties answer
// Copy, never Move, which would make the source delete what it gave; a source that
// offers Move alone is refused. So do the fields of the panels, but for the hotkey
// fields, which take keys alone: a drop there is refused and OK keeps the hotkey.
class TestFieldDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textFieldsAnswerCopy_data();
    void textFieldsAnswerCopy();

private:
    // A cabinet of one item, listed in the main data file.
    void seedCabinet() const;
    // The editable field nearest right of (or below) the node named `label` in `window`.
    static QRect fieldBeside(const TextProbe::Window& window, const QString& label);

    RunningVorenda vorenda;
};

namespace {

const char* const SourceVariable = "VORENDA_FIELD_DRAG_SOURCE";
const QRect SourceArea(0, 0, 80, 80);

// The other program: a small window that drags "dragged words" offering the actions
// given (Move proposed where offered, as an editor does), and reports the answer.
class DragSource : public QWidget
{
public:
    explicit DragSource(Qt::DropActions actions)
        : actions(actions)
    {
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || dragging)
            return;
        dragging = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(QStringLiteral("dragged words"));
        drag->setMimeData(data);
        const Qt::DropAction action =
            drag->exec(actions, actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
        std::printf("drag-source-result %d\n", int(action));
        std::fflush(stdout);
        // The target fetches the data after the drop: the source outlives it a while.
        QTimer::singleShot(3000, [] { QCoreApplication::exit(0); });
    }

private:
    Qt::DropActions actions;
    bool dragging = false;
};

[[noreturn]] void runDragSource(int actions)
{
    int code = 2;
    {
        DragSource source{Qt::DropActions(actions)};
        source.setWindowFlags(Qt::X11BypassWindowManagerHint);
        source.setGeometry(SourceArea);
        source.show();
        if (QTest::qWaitForWindowExposed(&source)) {
            std::printf("drag-source-ready\n");
            std::fflush(stdout);
            code = QCoreApplication::exec();
        }
    }
    QDir(TestEnvironment::instance()->root()).removeRecursively();
    std::fflush(stdout);
    _exit(code);
}

} // namespace

void TestFieldDrops::initTestCase()
{
    if (qEnvironmentVariableIsSet(SourceVariable))
        runDragSource(qEnvironmentVariableIntValue(SourceVariable));
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestFieldDrops::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

void TestFieldDrops::seedCabinet() const
{
    const QByteArray id = "0123456789abcdef0123456789abcdef";
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Data")));
    QFile main(vorenda.store() + QStringLiteral("Vorenda.dat"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id=\""
               + id + "\"/></Cabinets></Root>\n");
    const QByteArray target = QFile::encodeName(TestEnvironment::instance()->root()) + "/note.txt";
    QFile note(QFile::decodeName(target));
    QVERIFY(note.open(QIODevice::WriteOnly));
    QFile cabinet(vorenda.dataFile(QString::fromLatin1(id)));
    QVERIFY(cabinet.open(QIODevice::WriteOnly));
    cabinet.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                  "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window></Settings><Uncategorized><Item name=\"note\" type=\"0\"><target>"
                  + target + "</target></Item></Uncategorized></Root>\n");
}

QRect TestFieldDrops::fieldBeside(const TextProbe::Window& window, const QString& label)
{
    const QRect at = window.rectOf(label);
    QRect below;
    for (const TextProbe::Node& node : window.nodes) {
        if (node.role != QLatin1String("EditableText") || !node.shown)
            continue;
        const bool beside = node.rect.top() <= at.center().y() && node.rect.bottom() >= at.center().y();
        if (beside && node.rect.left() >= at.right())
            return node.rect;
        if (below.isNull() && node.rect.top() >= at.bottom())
            below = node.rect;
    }
    return below;
}

void TestFieldDrops::textFieldsAnswerCopy_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("answer");
    const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
    QTest::newRow("search box") << QStringLiteral("search") << copyOrMove << int(Qt::CopyAction);
    QTest::newRow("search box, move alone") << QStringLiteral("search") << int(Qt::MoveAction) << int(Qt::IgnoreAction);
    QTest::newRow("name in Properties") << QStringLiteral("Name:") << copyOrMove << int(Qt::CopyAction);
    QTest::newRow("description in Properties") << QStringLiteral("Description:") << copyOrMove << int(Qt::CopyAction);
    QTest::newRow("cabinet name in Personalization")
        << QStringLiteral("Cabinet Name:") << copyOrMove << int(Qt::CopyAction);
    QTest::newRow("cabinet hotkey in Personalization")
        << QStringLiteral("Cabinet Hotkey:") << copyOrMove << int(Qt::IgnoreAction);
    QTest::newRow("hotkey in Preferences") << QStringLiteral("Show All Cabinets:") << copyOrMove << int(Qt::IgnoreAction);
}

void TestFieldDrops::textFieldsAnswerCopy()
{
    QFETCH(QString, field);
    QFETCH(int, actions);
    QFETCH(int, answer);
    vorenda.resetToFirstStart();
    seedCabinet();
    if (QTest::currentTestFailed())
        return;
    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());

    QRect target;
    TextProbe::Window panel;
    if (field.startsWith(QLatin1String("Cabinet ")) || field == QLatin1String("Show All Cabinets:")) {
        const QString entry = field.startsWith(QLatin1String("Cabinet ")) ? QStringLiteral("General")
                                                                          : QStringLiteral("Preferences...");
        panel = openFromShelfMenu(probe, cabinet, {QStringLiteral("Personalize"), entry}, field);
        QVERIFY(!panel.isNull());
        target = fieldBeside(panel, field);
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
        target = fieldBeside(properties, field);
    }
    QVERIFY(!target.isEmpty());

    QProcess source;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SourceVariable), QString::number(actions));
    source.setProcessEnvironment(environment);
    source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    source.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(source.waitForStarted(10000));
    QByteArray output;
    QVERIFY(QTest::qWaitFor([&] { return (output += source.readAllStandardOutput()).contains("drag-source-ready"); },
                            20000));

    // Press in the source, travel onto the field in steps (each an XDND position), release.
    const QPoint press = SourceArea.center();
    const QPoint drop = target.center();
    QStringList script{QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
                       QStringLiteral("sleep"), QStringLiteral("0.3")};
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = press + (drop - press) * step / 8;
        script << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
               << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    script << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(RunningVorenda::xdotool(script));
    QVERIFY(QTest::qWaitFor([&] { return source.state() == QProcess::NotRunning; }, 30000));
    output += source.readAllStandardOutput();
    QCOMPARE(source.exitCode(), 0);
    QVERIFY2(output.contains("drag-source-result " + QByteArray::number(answer)), output.constData());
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
}

VORENDA_TEST_MAIN(TestFieldDrops)
#include "tst_fielddrops_x11.moc"
