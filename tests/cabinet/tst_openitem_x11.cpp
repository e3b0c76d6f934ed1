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
// writes down its arguments) the file's exact path.
class TestOpenItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void doubleClickOpensTheExactPath();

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

VORENDA_TEST_MAIN(TestOpenItem)
#include "tst_openitem_x11.moc"
