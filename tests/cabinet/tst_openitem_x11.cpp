#include "ProbeFocus.h"
#include "RecordingOpener.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

// The real program on a real X server: a file pasted into the first cabinet becomes an
// item, and a double click on it hands the desktop's opener (a stand-in xdg-open that
// writes down its arguments) the file's exact path. An item that cannot be opened says
// why on the cabinet's bar, naming what is missing.
class TestOpenItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void doubleClickOpensTheExactPath();
    void whatCannotBeOpenedIsTold_data();
    void whatCannotBeOpenedIsTold();

private:
    QStringList opened() const;

    RunningVorenda vorenda;
    QString record;
};

void TestOpenItem::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
    record = RecordingOpener::install();
}

void TestOpenItem::cleanup()
{
    vorenda.stop();
}

QStringList TestOpenItem::opened() const
{
    return RecordingOpener::opened(record);
}

void TestOpenItem::doubleClickOpensTheExactPath()
{
    const QString folder = TestEnvironment::instance()->root() + QStringLiteral("/Tom's files");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/the \"best\" notes $HOME `x` & more.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    TextProbe probe;
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    const QString cabinet = vorenda.waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    // The first run's windows could cover the shelves.
    QVERIFY(RunningVorenda::dismissFirstRunWindows());

    const QRect geometry = RunningVorenda::waitForPlacedWindow(probe, cabinet);
    QVERIFY(geometry.width() > 100 && geometry.height() > 100);
    const QImage before = RunningVorenda::grabScreen(geometry);

    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(path)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));

    // The new item stands where the shelves changed. The X server hands the program the
    // pointer's move and the clicks in the order they were made.
    const QRect item = vorenda.waitForNewItems(geometry, before);
    QVERIFY(!item.isEmpty());
    const QPoint target = item.center();
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{path}, 10000);

    // The open is counted and saved with the cabinet on the way out.
    QVERIFY(vorenda.terminate());
    vorenda.useTextProbe(nullptr);
    const QList<RunningVorenda::SavedItem> items = vorenda.savedItems();
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.first().target, path);
    QCOMPARE(items.first().popularity, QStringLiteral("1"));
}

void TestOpenItem::whatCannotBeOpenedIsTold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("program"); // the launcher's program file; none when empty
    QTest::addColumn<bool>("executable");    // whether that file may run
    QTest::addColumn<QString>("told");       // %1 stands for the target, %2 for the program
    const QString root = TestEnvironment::instance()->root();
    const QString launcher = root + QStringLiteral("/tool.desktop");
    QTest::newRow("folder deleted") << root + QStringLiteral("/deleted folder") << QByteArray() << false
                                    << "'Item' could not be opened: %1 is not there. It may have been deleted, moved "
                                       "or renamed, or lie on a drive that is not connected.";
    QTest::newRow("launcher's program missing")
        << launcher << QByteArray() << false << "'Item' could not be started: the program \"%2\" was not found.";
    QTest::newRow("launcher's program not executable")
        << launcher << QByteArray("#!/bin/sh\nexit 0\n") << false
        << "'Item' could not be started: the program \"%2\" is not executable: give it the right to run (in its "
           "properties in the file manager, or with \"chmod +x\"), or move it off a drive that runs no programs.";
    QTest::newRow("interpreter missing")
        << launcher << QByteArray("#!/nowhere/no-such-shell\n") << true
        << "'Item' could not be started: the interpreter \"/nowhere/no-such-shell\" that the program \"tool\" names "
           "in its first line is not installed.";
}

// Opened by Return on the item: nothing opens, and the bar says what is not there or
// cannot run.
void TestOpenItem::whatCannotBeOpenedIsTold()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, program);
    QFETCH(bool, executable);
    QFETCH(QString, told);
    const QString tool = TestEnvironment::instance()->root() + QStringLiteral("/bin/tool");
    QFile::remove(tool);
    if (target.endsWith(QLatin1String(".desktop"))) {
        QVERIFY(QDir().mkpath(QFileInfo(tool).path()));
        QFile entry(target);
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" + QFile::encodeName(tool) + "\"\n");
        entry.close();
        // Made executable by the user: trusted.
        QVERIFY(entry.setPermissions(entry.permissions() | QFileDevice::ExeOwner));
    }
    if (!program.isEmpty()) {
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(program);
        file.close();
        QVERIFY(file.setPermissions(executable ? file.permissions() | QFileDevice::ExeOwner
                                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QString text = QString(told).replace(QLatin1String("%1"), target).replace(QLatin1String("%2"), tool);
    QFile::remove(record);

    TextProbe probe;
    const QString cabinet = vorenda.startWithOneCabinet(
        probe, "<Item name=\"Item\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>");
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Home")}));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("Item")));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY2(!probe.waitForWindow(QString(), text, 30000).isNull(),
             qPrintable(probe.window(QString(), QStringLiteral("Item")).names().join(QLatin1Char('\n'))));
    QVERIFY(opened().isEmpty());
    QVERIFY(vorenda.terminate());
    vorenda.useTextProbe(nullptr);
    // Not opened, not counted.
    QCOMPARE(vorenda.savedItems().size(), 1);
    QVERIFY(vorenda.savedItems().first().popularity != QLatin1String("1"));
}

VORENDA_TEST_MAIN(TestOpenItem)
#include "tst_openitem_x11.moc"
