#include "MonitorSwitch.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "WindowManagerRun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>

// The real program on two monitors side by side, under a window manager, when the second
// monitor goes away or shrinks: while it runs and between two runs. Every cabinet stays
// where the user can reach it (a floating one wholly on a screen, a docked one at its edge,
// sliding in on a touch) and nothing of a cabinet's data changes because of it.
class TestMonitorsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void monitorChangeWhileRunning_data();
    void monitorChangeWhileRunning();
    void restartWithTheMonitorGone();
    void floatingAcrossAGapMovesTheShortestWay();
    void fullScreenFillsTheScreenLeft_data();
    void fullScreenFillsTheScreenLeft();
    void dockedKeepsItsPlace_data();
    void dockedKeepsItsPlace();
    void dockedKeepsItsMonitor_data();
    void dockedKeepsItsMonitor();
    void dockedWaitsForSettledMonitors_data();
    void dockedWaitsForSettledMonitors();
    void fullScreenDockComesAtItsEdge_data();
    void fullScreenDockComesAtItsEdge();

private:
    // A cabinet as its data file keeps it: floating at `frame`, or docked (the frame's
    // mode: 1 left, 2 top, 3 right, 4 bottom) with its hidden frame at `frame`.
    struct Cabinet
    {
        QString id;
        QRect frame;
        int mode = 0;
        bool fullScreen = false;
        int visible = 0; // docked: the pixels left inside the edge while hidden
        int slide = 100; // the slide's duration in milliseconds
        bool stretched = false; // docked along the whole edge
        QString showHotkey{};
    };
    // Writes the list of `cabinets` and their data files, three items each.
    void writeStore(const QList<Cabinet>& cabinets) const;
    // What a cabinet's data file keeps that a monitor must not change: its name, items,
    // style, docking option and the frame's docking edge.
    QStringList keptData(const QString& id) const;
    // The geometries of the visible cabinet windows.
    static QList<QRect> cabinetFrames();
    // Waits until exactly `count` cabinets are visible, each wholly on one monitor.
    static bool waitForCabinetsOnMonitors(int count);
    // Clicks a window of another program.
    bool clickElsewhere();
    // The cabinet docked at the desktop's right edge, shown or not, hides on a click
    // elsewhere; a touch on the edge at height `y` slides it in, with its right side at
    // that edge, and another click elsewhere hides it again.
    bool dockedSlidesInAndHides(int y);
    // Starts the program on the store written, one cabinet, waits until its start shows it at
    // `atStart` and, unless it fills a monitor, until a click elsewhere hid it.
    bool startWithOneCabinet(const QRect& atStart, bool fullScreen = false);
    // Waits until the one cabinet window lies at `frame`; `when` heads the warning otherwise.
    static bool waitForCabinetAt(const QRect& frame, const QString& when);

    WindowManagerRun windowManager;
    RunningVorenda vorenda;
    std::unique_ptr<QWidget> elsewhere;
};

namespace {

const QString floatingId = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString secondFloatingId = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
const QString dockedId = QStringLiteral("cccccccccccccccccccccccccccccccc");
// Docked cabinets are lower than floating ones, so that the two are told apart by size.
const QSize floatingSize(512, 600);
const QSize dockedSize(460, 500);

QRect desktop()
{
    QRect all;
    for (const QRect& monitor : MonitorSwitch::monitors())
        all |= monitor;
    return all;
}

// A frame docked by `mode` with `visible` pixels left inside, hidden at `docked`, slid in.
QRect shownFrame(const QRect& docked, int mode, int visible = 0)
{
    switch (mode) {
    case 1:
        return docked.translated(docked.width() - visible, 0);
    case 2:
        return docked.translated(0, docked.height() - visible);
    case 3:
        return docked.translated(visible - docked.width(), 0);
    case 4:
        return docked.translated(0, visible - docked.height());
    default:
        return docked;
    }
}

// Side by side, of three sizes, the left one lower and a gap left of the right one.
QList<QRect> threeMonitors()
{
    return {QRect(0, 300, 1280, 800), QRect(1280, 0, 1600, 900), QRect(2900, 100, 1024, 768)};
}

bool onOneMonitor(const QRect& frame)
{
    const QList<QRect> monitors = MonitorSwitch::monitors();
    return std::any_of(monitors.cbegin(), monitors.cend(),
                       [&](const QRect& monitor) { return monitor.contains(frame); });
}

} // namespace

void TestMonitorsX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under with-two-monitors)");
    QVERIFY(vorenda.configure());
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
}

void TestMonitorsX11::init()
{
    QVERIFY(MonitorSwitch::restore());
    QDir(vorenda.store()).removeRecursively();
    QVERIFY(QDir().mkpath(vorenda.store() + QStringLiteral("Data")));
}

void TestMonitorsX11::cleanup()
{
    vorenda.stop();
    elsewhere.reset();
    QVERIFY(MonitorSwitch::restore());
}

void TestMonitorsX11::writeStore(const QList<Cabinet>& cabinets) const
{
    QByteArray list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Preferences>"
                      "<General maxthumbsize=\"128\"/></Preferences><Cabinets>";
    for (const Cabinet& cabinet : cabinets) {
        list += "<Cabinet id=\"" + cabinet.id.toLatin1() + "\"/>";
        const QRect shown = shownFrame(cabinet.frame, cabinet.mode, cabinet.visible);
        const QByteArray mode = QByteArray::number(cabinet.mode);
        // The cabinet's docking option, which names the edges in another order than the frame.
        const QByteArray option = QByteArray::number(QList<int>{0, 4, 1, 2, 3}.value(cabinet.mode)
                                                     + (cabinet.stretched ? 4 : 0));
        const QRect undocked = cabinet.mode != 0 ? QRect(QPoint(100, 100), cabinet.frame.size()) : cabinet.frame;
        QByteArray data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>"
                          "<Window name=\"Cabinet " + cabinet.id.left(1).toLatin1() + "\" mode=\"" + option + "\">"
                          "<Attributes mode=\"" + mode + "\" autohide=\"1\" autohidedelay=\"500\" showdelay=\"0\" "
                          "animduration=\"" + QByteArray::number(cabinet.slide) + "\" visiblesize=\""
                          + QByteArray::number(cabinet.visible) + "\" stayontop=\"0\" maximized=\""
                          + QByteArray(cabinet.fullScreen ? "1" : "0") + "\" stretched=\""
                          + QByteArray(cabinet.stretched ? "1" : "0") + "\"/>"
                          + RunningVorenda::rectElement("Shown", shown)
                          + RunningVorenda::rectElement("Docked", cabinet.frame)
                          + RunningVorenda::rectElement("Undocked", undocked)
                          + "<Hotkeys show=\"" + cabinet.showHotkey.toLatin1()
                          + "\" hide=\"\" modifiers=\"0\" mouse=\"1\"/></Window>"
                          "<Personalization style=\"Cork #1\" thumbsize=\"64\"/></Settings><Uncategorized>\n";
        for (int i = 1; i <= 3; ++i) {
            const QByteArray item = cabinet.id.left(1).toLatin1() + ' ' + QByteArray::number(i);
            data += "<Item name=\"" + item + "\" type=\"0\"><target>/tmp/" + item + "</target></Item>\n";
        }
        data += "</Uncategorized></Root>\n";
        QFile file(vorenda.dataFile(cabinet.id));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
    }
    list += "</Cabinets></Root>\n";
    QFile file(vorenda.store() + QStringLiteral("Vorenda.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
}

QStringList TestMonitorsX11::keptData(const QString& id) const
{
    const QString path = vorenda.dataFile(id);
    QStringList kept;
    for (const RunningVorenda::SavedItem& item : RunningVorenda::itemsOf(path))
        kept << item.name + QLatin1Char('=') + item.target;
    kept << RunningVorenda::attributeValues(path, QStringLiteral("Window"), QStringLiteral("name"))
         << RunningVorenda::attributeValues(path, QStringLiteral("Window"), QStringLiteral("mode"))
         << RunningVorenda::attributeValues(path, QStringLiteral("Attributes"), QStringLiteral("mode"))
         << RunningVorenda::attributeValues(path, QStringLiteral("Personalization"), QStringLiteral("style"));
    return kept;
}

QList<QRect> TestMonitorsX11::cabinetFrames()
{
    QList<QRect> frames;
    for (const QString& window : RunningVorenda::cabinetWindows())
        frames << RunningVorenda::windowGeometry(window);
    return frames;
}

bool TestMonitorsX11::waitForCabinetsOnMonitors(int count)
{
    QList<QRect> frames;
    const bool placed = QTest::qWaitFor(
        [&] {
            frames = cabinetFrames();
            return frames.size() == count && std::all_of(frames.cbegin(), frames.cend(), onOneMonitor);
        },
        30000);
    if (!placed)
        qWarning() << "cabinets at" << frames << "on the monitors" << MonitorSwitch::monitors();
    return placed;
}

bool TestMonitorsX11::clickElsewhere()
{
    // Another program's window, in a corner no cabinet is put in.
    if (!elsewhere) {
        elsewhere = std::make_unique<QWidget>();
        elsewhere->setWindowTitle(QStringLiteral("Elsewhere"));
        elsewhere->setGeometry(10, 650, 150, 100);
        elsewhere->show();
        if (!QTest::qWaitForWindowExposed(elsewhere.get()))
            return false;
    }
    return RunningVorenda::clickAt(elsewhere->geometry().center());
}

bool TestMonitorsX11::dockedSlidesInAndHides(int y)
{
    const auto shown = [] {
        const QList<QRect> frames = cabinetFrames();
        return std::any_of(frames.cbegin(), frames.cend(),
                           [](const QRect& frame) { return frame.height() == dockedSize.height(); });
    };
    const auto atTheEdge = [] {
        const QRect edges = desktop();
        const QList<QRect> frames = cabinetFrames();
        return std::any_of(frames.cbegin(), frames.cend(), [&](const QRect& frame) {
            return frame.height() == dockedSize.height() && frame.right() == edges.right() && onOneMonitor(frame);
        });
    };
    // A start shows it; a click elsewhere hides it. The click waits until a start's slide has
    // ended at the edge: until then the program's request to activate the cabinet it maps may
    // still be on its way, and the window manager would give it the focus after the click.
    if (!QTest::qWaitFor([&] { return !shown() || atTheEdge(); }, 30000)) {
        qWarning() << "the docked cabinet did not end its slide at the edge:" << cabinetFrames();
        return false;
    }
    if (!clickElsewhere() || !QTest::qWaitFor([&] { return !shown(); }, 30000)) {
        qWarning() << "a click elsewhere did not hide the docked cabinet:" << cabinetFrames();
        return false;
    }
    // The pointer rests on the edge's outermost column until the cabinet has come.
    const int right = desktop().right();
    if (!RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(right), QString::number(y)})
        || !QTest::qWaitFor(atTheEdge, 30000)) {
        qWarning() << "a touch at" << right << y << "showed no cabinet at the edge:" << cabinetFrames();
        return false;
    }
    if (!clickElsewhere() || !QTest::qWaitFor([&] { return !shown(); }, 30000)) {
        qWarning() << "a click elsewhere did not hide the docked cabinet:" << cabinetFrames();
        return false;
    }
    return true;
}

void TestMonitorsX11::monitorChangeWhileRunning_data()
{
    QTest::addColumn<QRect>("second");     // the second monitor while the program starts
    QTest::addColumn<QRect>("changed");    // and then; empty for switched off
    QTest::addColumn<QPoint>("floatingAt"); // the floating cabinet on the second monitor
    QTest::addColumn<int>("dockedAt");      // the top of the docked one at the right edge
    const QRect asStarted(1280, 0, 1280, 1024);
    QTest::newRow("switched off") << asStarted << QRect() << QPoint(1700, 100) << 200;
    QTest::newRow("resolution shrunk") << QRect(1280, 0, 2560, 1440) << QRect(1280, 0, 1280, 800) << QPoint(3000, 700)
                                       << 200;
    // Docked lower than the first monitor is high: it comes up along the edge.
    QTest::newRow("switched off, docked low") << asStarted << QRect() << QPoint(1700, 100) << 450;
}

// A floating cabinet on the second monitor comes wholly onto a screen when that monitor
// goes away or shrinks, and stays there when shown again; one docked at the desktop's right
// edge follows the edge, wholly on the screen along it, and still slides in on a touch.
void TestMonitorsX11::monitorChangeWhileRunning()
{
    QFETCH(QRect, second);
    QFETCH(QRect, changed);
    QFETCH(QPoint, floatingAt);
    QFETCH(int, dockedAt);
    QVERIFY(MonitorSwitch::switchOn(MonitorSwitch::second, second));
    const int right = second.right() + 1;
    writeStore({{floatingId, QRect(floatingAt, floatingSize)},
                {dockedId, QRect(QPoint(right, dockedAt), dockedSize), 3}});
    const QStringList floatingData = keptData(floatingId);
    const QStringList dockedData = keptData(dockedId);

    QVERIFY(vorenda.start());
    // Without a status area the start shows every cabinet, the docked one slid in.
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().size() == 2; }, 30000));
    // A touch at a height the docked cabinet spans before the change and after.
    const int touchAt = dockedAt + 100;
    QVERIFY(dockedSlidesInAndHides(touchAt));
    QVERIFY(waitForCabinetsOnMonitors(1));
    QCOMPARE(cabinetFrames().first().topLeft(), floatingAt);

    QVERIFY(changed.isNull() ? MonitorSwitch::switchOff() : MonitorSwitch::switchOn(MonitorSwitch::second, changed));
    QVERIFY(waitForCabinetsOnMonitors(1));
    QVERIFY(dockedSlidesInAndHides(touchAt));
    // Shown again by the show-all key, both are wholly on a screen, the docked one slid in.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+F10")}));
    QVERIFY(waitForCabinetsOnMonitors(2));

    QVERIFY(vorenda.terminate());
    QCOMPARE(keptData(floatingId), floatingData);
    QCOMPARE(keptData(dockedId), dockedData);
}

// Saved on the second monitor, which is gone at the next start: the floating cabinets come
// back on the screen there is, not one hiding the other, and the docked one docked at the
// same edge of it, sliding in on a touch and hiding on a click elsewhere.
void TestMonitorsX11::restartWithTheMonitorGone()
{
    writeStore({{floatingId, QRect(QPoint(1700, 100), floatingSize)},
                {secondFloatingId, QRect(QPoint(1800, 300), floatingSize)},
                {dockedId, QRect(QPoint(2560, 250), dockedSize), 3}});
    const QStringList ids{floatingId, secondFloatingId, dockedId};
    QStringList before;
    for (const QString& id : ids)
        before << keptData(id);
    QVERIFY(MonitorSwitch::switchOff());
    QVERIFY(MonitorSwitch::waitForScreens({QRect(0, 0, 1280, 800)}));

    QVERIFY(vorenda.start());
    QVERIFY(QTest::qWaitFor([] { return RunningVorenda::cabinetWindows().size() == 3; }, 30000));
    QVERIFY(dockedSlidesInAndHides(500));
    QVERIFY(waitForCabinetsOnMonitors(2));
    const QList<QRect> floating = cabinetFrames();
    QVERIFY2(floating.first().topLeft() != floating.last().topLeft(), "both floating cabinets at one place");

    QVERIFY(vorenda.terminate());
    QStringList after;
    for (const QString& id : ids)
        after << keptData(id);
    QCOMPARE(after, before);
}

// Saved across the gap between two monitors, a floating cabinet starts on the monitor
// that holds most of it, moved the least way onto it.
void TestMonitorsX11::floatingAcrossAGapMovesTheShortestWay()
{
    const QRect first(0, 0, 1280, 800);
    const QRect second(1380, 0, 1280, 1024);
    QVERIFY(MonitorSwitch::arrange(first, second));
    QVERIFY(MonitorSwitch::waitForScreens({first, second}));
    writeStore({{floatingId, QRect(QPoint(1200, 100), floatingSize)}});
    QVERIFY(vorenda.start());
    QList<QRect> frames;
    QVERIFY2(QTest::qWaitFor([&] { return (frames = cabinetFrames()) == QList<QRect>{QRect(QPoint(1380, 100), floatingSize)}; },
                             30000),
             qPrintable(frames.isEmpty() ? QStringLiteral("none shown")
                                         : QStringLiteral("at %1,%2").arg(frames.first().x()).arg(frames.first().y())));
}

void TestMonitorsX11::fullScreenFillsTheScreenLeft_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("floating") << 0 << QRect(QPoint(1700, 100), floatingSize);
    QTest::newRow("docked right") << 3 << QRect(QPoint(2560, 250), dockedSize);
}

// A full-screen cabinet on the second monitor, docked or not, fills the first when the
// second goes away.
void TestMonitorsX11::fullScreenFillsTheScreenLeft()
{
    QFETCH(int, mode);
    QFETCH(QRect, frame);
    writeStore({{dockedId, frame, mode, true}});
    QVERIFY(vorenda.start());
    const auto fills = [](const QRect& monitor) {
        return [monitor] {
            const QList<QRect> frames = cabinetFrames();
            return frames.size() == 1 && frames.first() == monitor;
        };
    };
    QVERIFY2(QTest::qWaitFor(fills(QRect(1280, 0, 1280, 1024)), 30000), qPrintable(QStringLiteral("%1 cabinets, the first %2x%3")
                                                                                    .arg(cabinetFrames().size())
                                                                                    .arg(cabinetFrames().value(0).width())
                                                                                    .arg(cabinetFrames().value(0).height())));
    QVERIFY(MonitorSwitch::switchOff());
    QVERIFY2(QTest::qWaitFor(fills(QRect(0, 0, 1280, 800)), 30000), qPrintable(QStringLiteral("%1 cabinets, the first %2x%3")
                                                                                .arg(cabinetFrames().size())
                                                                                .arg(cabinetFrames().value(0).width())
                                                                                .arg(cabinetFrames().value(0).height())));
}

void TestMonitorsX11::dockedKeepsItsPlace_data()
{
    QTest::addColumn<QRect>("first");  // the monitors: the first (primary), the second
    QTest::addColumn<QRect>("second");
    QTest::addColumn<int>("mode");     // the docking edge
    QTest::addColumn<int>("visible");  // the pixels left inside the edge while hidden
    QTest::addColumn<QRect>("saved");  // the hidden frame, as saved
    QTest::addColumn<QRect>("docked"); // and where it docks on these monitors
    QTest::addColumn<QPoint>("touch"); // a point on the edge, along the frame's length
    const QRect lowerFirst(0, 300, 1280, 800);
    const QRect tallerSecond(1280, 0, 1920, 1080);
    const QRect topOfSecond(QPoint(2000, -500), dockedSize);
    QTest::newRow("top, the higher monitor right")
        << lowerFirst << tallerSecond << 2 << 0 << topOfSecond << topOfSecond << QPoint(2400, 0);
    const QRect strip = topOfSecond.translated(0, 3);
    QTest::newRow("top, a strip left inside") << lowerFirst << tallerSecond << 2 << 3 << strip << strip << QPoint(2400, 1);
    const QRect bottomOfSecond(QPoint(2000, 1080), dockedSize);
    QTest::newRow("bottom, the shorter monitor right")
        << lowerFirst << tallerSecond << 4 << 0 << bottomOfSecond << bottomOfSecond << QPoint(2400, 1079);
    const QRect leftOfLower(QPoint(-460, 1000), dockedSize);
    QTest::newRow("left, the lower of two stacked") << QRect(0, 0, 1280, 800) << QRect(0, 800, 1280, 1024) << 1 << 0
                                                    << leftOfLower << leftOfLower << QPoint(0, 1400);
    const QRect rightOfPortrait(QPoint(2080, 600), dockedSize);
    QTest::newRow("right, a portrait monitor") << QRect(0, 0, 1280, 800) << QRect(1280, 0, 800, 1280) << 3 << 0
                                               << rightOfPortrait << rightOfPortrait << QPoint(2079, 1000);
    // Reversed at a restart: x 2000 lies on the first monitor, lower than the second.
    QTest::newRow("top, a lower monitor along the edge at a restart")
        << QRect(1920, 300, 1280, 800) << QRect(0, 0, 1920, 1080) << 2 << 0 << topOfSecond
        << QRect(QPoint(2000, -200), dockedSize) << QPoint(2400, 300);
}

// A docked cabinet on either monitor, under a window manager, hides and slides in again
// wholly along its monitor's edge at the place it was saved at, on a touch anywhere along
// its length; and that place is what is saved again.
void TestMonitorsX11::dockedKeepsItsPlace()
{
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    QFETCH(int, mode);
    QFETCH(int, visible);
    QFETCH(QRect, saved);
    QFETCH(QRect, docked);
    QFETCH(QPoint, touch);
    QVERIFY(MonitorSwitch::arrange(first, second));
    QVERIFY(MonitorSwitch::waitForScreens({first, second}));
    writeStore({{dockedId, saved, mode, false, visible}});
    const QStringList dockedData = keptData(dockedId);
    const QRect shown = shownFrame(docked, mode, visible);
    const auto shownAtItsPlace = [&] {
        const QList<QRect> frames = cabinetFrames();
        return frames.size() == 1 && frames.first() == shown;
    };

    QVERIFY(vorenda.start());
    QVERIFY2(QTest::qWaitFor(shownAtItsPlace, 30000), qPrintable(QStringLiteral("shown at %1,%2, not %3,%4")
                                                                    .arg(cabinetFrames().value(0).x())
                                                                    .arg(cabinetFrames().value(0).y())
                                                                    .arg(shown.x())
                                                                    .arg(shown.y())));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(clickElsewhere());
        QVERIFY(QTest::qWaitFor([] { return cabinetFrames().isEmpty(); }, 30000));
        QVERIFY(RunningVorenda::xdotool(
            {QStringLiteral("mousemove"), QString::number(touch.x()), QString::number(touch.y())}));
        QVERIFY2(QTest::qWaitFor(shownAtItsPlace, 30000), qPrintable(QStringLiteral("a touch at %1,%2 showed %3")
                                                                        .arg(touch.x())
                                                                        .arg(touch.y())
                                                                        .arg(cabinetFrames().size())));
        // The far end of its length shows it too.
        touch = mode == 2 || mode == 4 ? QPoint(shown.right() - 2, touch.y()) : QPoint(touch.x(), shown.bottom() - 2);
    }
    QVERIFY(clickElsewhere());
    QVERIFY(QTest::qWaitFor([] { return cabinetFrames().isEmpty(); }, 30000));

    QVERIFY(vorenda.terminate());
    QCOMPARE(keptData(dockedId), dockedData);
    const QString path = vorenda.dataFile(dockedId);
    QCOMPARE(RunningVorenda::attributeValues(path, QStringLiteral("Docked"), QStringLiteral("x")),
             QStringList{QString::number(docked.x())});
    QCOMPARE(RunningVorenda::attributeValues(path, QStringLiteral("Docked"), QStringLiteral("y")),
             QStringList{QString::number(docked.y())});
}

void TestMonitorsX11::dockedKeepsItsMonitor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<QRect>("saved");              // the hidden frame on the monitors as they start
    QTest::addColumn<int>("slide");                // the slide's duration in milliseconds
    QTest::addColumn<QList<QRect>>("whileHidden");  // the monitors then (full screen: while it fills one)
    QTest::addColumn<QList<QRect>>("whileSliding"); // and while it slides in on its hotkey; none: no change
    QTest::addColumn<QRect>("shown");              // where it shows then, and after a restart
    const QRect leftMoved(0, 0, 1280, 800);
    const QRect right(2900, 100, 1024, 768);
    const QList<QRect> middleOff{leftMoved, QRect(), right};
    // Its own monitor stays and moves down: the frame moves with it, though the left monitor
    // now shares more of its length and its right edge is free.
    const QList<QRect> rightMovedDown{leftMoved, QRect(), right.translated(0, 400)};
    QTest::newRow("right edge, another monitor goes")
        << 3 << false << false << QRect(3924, 350, 460, 480) << 100 << rightMovedDown << QList<QRect>()
        << QRect(3464, 750, 460, 480);
    QTest::newRow("right edge, along all of it, another monitor goes")
        << 3 << false << true << QRect(3924, 100, 460, 768) << 100 << rightMovedDown << QList<QRect>()
        << QRect(3464, 500, 460, 768);
    // Filling the left monitor when it ends, it fills it again at the start.
    QTest::newRow("full screen, restarted without its monitor")
        << 2 << true << false << QRect(1500, -500, 460, 500) << 100 << middleOff << QList<QRect>() << leftMoved;
    // Moved onto the left monitor's top with its own monitor gone; that one comes back while it
    // slides in there, and the left monitor moves down.
    QTest::newRow("top edge, a monitor comes back during the slide")
        << 2 << false << false << QRect(1500, -500, 460, 500) << 10000 << middleOff << threeMonitors()
        << QRect(820, 300, 460, 500);
}

// Three monitors of different sizes, bottoms not aligned: a docked cabinet stays along its own
// monitor's edge when the monitors change, moved only as far as that monitor moved, and takes
// the nearest one only when its own is gone; full screen, it fills the screen it is on; a
// change while it slides in places it at its edge when the slide ends. So it shows while the
// program runs and after a restart.
void TestMonitorsX11::dockedKeepsItsMonitor()
{
    QFETCH(int, mode);
    QFETCH(bool, fullScreen);
    QFETCH(bool, stretched);
    QFETCH(QRect, saved);
    QFETCH(int, slide);
    QFETCH(QList<QRect>, whileHidden);
    QFETCH(QList<QRect>, whileSliding);
    QFETCH(QRect, shown);
    QVERIFY(MonitorSwitch::arrange(threeMonitors()));
    QVERIFY(MonitorSwitch::waitForScreens(threeMonitors()));
    Cabinet cabinet{dockedId, saved, mode, fullScreen};
    cabinet.slide = slide;
    cabinet.stretched = stretched;
    cabinet.showHotkey = QStringLiteral("Ctrl+1");
    writeStore({cabinet});
    const QStringList dockedData = keptData(dockedId);
    QList<QRect> frames;
    const auto showsAt = [&frames](const QRect& frame) {
        return [&frames, frame] { return (frames = cabinetFrames()) == QList<QRect>{frame}; };
    };
    const auto seen = [&frames] {
        QStringList places;
        for (const QRect& frame : qAsConst(frames))
            places << QStringLiteral("%1,%2 %3x%4")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height());
        return places.isEmpty() ? QStringLiteral("none shown") : places.join(QStringLiteral("; "));
    };
    // A start shows it: slid in, or filling its monitor.
    const QRect atStart = fullScreen ? threeMonitors().at(1) : shownFrame(saved, mode);
    QVERIFY(vorenda.start());
    QVERIFY2(QTest::qWaitFor(showsAt(atStart), 60000), qPrintable(seen()));
    if (!fullScreen) {
        QVERIFY(clickElsewhere());
        QVERIFY(QTest::qWaitFor([] { return cabinetFrames().isEmpty(); }, 60000));
    }
    QList<QRect> on = whileHidden;
    on.removeAll(QRect());
    QVERIFY(MonitorSwitch::arrange(whileHidden));
    QVERIFY(MonitorSwitch::waitForScreens(on));
    if (!fullScreen) {
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+1")}));
        if (!whileSliding.isEmpty()) {
            QVERIFY(QTest::qWaitFor([] { return !cabinetFrames().isEmpty(); }, 60000));
            QVERIFY(MonitorSwitch::arrange(whileSliding));
        }
    }
    QVERIFY2(QTest::qWaitFor(showsAt(shown), 60000), qPrintable(seen()));

    QVERIFY(vorenda.terminate());
    QCOMPARE(keptData(dockedId), dockedData);
    QVERIFY(vorenda.start());
    QVERIFY2(QTest::qWaitFor(showsAt(shown), 60000), qPrintable(QStringLiteral("after a restart: ") + seen()));
}

bool TestMonitorsX11::startWithOneCabinet(const QRect& atStart, bool fullScreen)
{
    if (!vorenda.start() || !waitForCabinetAt(atStart, QStringLiteral("at the start")))
        return false;
    if (fullScreen)
        return true;
    if (clickElsewhere() && QTest::qWaitFor([] { return cabinetFrames().isEmpty(); }, 60000))
        return true;
    qWarning() << "a click elsewhere did not hide the docked cabinet:" << cabinetFrames();
    return false;
}

bool TestMonitorsX11::waitForCabinetAt(const QRect& frame, const QString& when)
{
    QList<QRect> frames;
    if (QTest::qWaitFor([&] { return (frames = cabinetFrames()) == QList<QRect>{frame}; }, 60000))
        return true;
    qWarning().noquote() << when << "the cabinets are at" << frames << "not" << frame << "on the monitors"
                         << MonitorSwitch::monitors();
    return false;
}

void TestMonitorsX11::dockedWaitsForSettledMonitors_data()
{
    QTest::addColumn<QList<QRect>>("start");  // the monitors as the program starts
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("visible");         // the pixels left inside the edge while hidden
    QTest::addColumn<QRect>("saved");         // the hidden frame on them
    QTest::addColumn<QList<QRect>>("layout"); // what one command then sets; none: no layout changes
    QTest::addColumn<QString>("primary");     // made the primary and back before that; none: not
    QTest::addColumn<QRect>("shown");         // where it shows then, and after a restart
    // The command turns the middle monitor on where the right one stands before it moves that
    // one away: for a moment the right one has a screen beyond its edge.
    const QList<QRect> rightBesideLeft{QRect(0, 0, 1280, 800), QRect(), QRect(1280, 0, 1024, 768)};
    QTest::newRow("right edge, one command puts a monitor between")
        << rightBesideLeft << 3 << 0 << QRect(2304, 200, 460, 480) << threeMonitors() << QString()
        << QRect(3464, 300, 460, 480);
    QTest::newRow("right edge, one command puts a monitor between, a strip inside")
        << rightBesideLeft << 3 << 3 << QRect(2301, 200, 460, 480) << threeMonitors() << QString()
        << QRect(3464, 300, 460, 480);
    QTest::newRow("top edge, the primary switched away and back")
        << threeMonitors() << 2 << 0 << QRect(1500, -500, 460, 500) << QList<QRect>() << MonitorSwitch::third
        << QRect(1500, 0, 460, 500);
    // Along the part of its edge above the lower left monitor: its hidden frame lies on no
    // monitor, as near the left one as its own, and the window manager moves the window it
    // maps there to slide in onto the left one.
    QTest::newRow("left edge above a lower monitor, nothing changes")
        << threeMonitors() << 1 << 0 << QRect(820, 0, 460, 300) << QList<QRect>() << QString()
        << QRect(1280, 0, 460, 300);
}

// A docked cabinet goes by the monitors once they stand still: a command of a display tool
// that moves several monitors shows layouts on its way that no user made, and a monitor that
// was there before it and after stays the cabinet's own, while the program runs and after a
// restart.
void TestMonitorsX11::dockedWaitsForSettledMonitors()
{
    QFETCH(QList<QRect>, start);
    QFETCH(int, mode);
    QFETCH(int, visible);
    QFETCH(QRect, saved);
    QFETCH(QList<QRect>, layout);
    QFETCH(QString, primary);
    QFETCH(QRect, shown);
    // Every resolution the rows use is offered before the program starts.
    QVERIFY(MonitorSwitch::arrange(threeMonitors()));
    QVERIFY(MonitorSwitch::arrange(start));
    QList<QRect> on = start;
    on.removeAll(QRect());
    QVERIFY(MonitorSwitch::waitForScreens(on));
    Cabinet cabinet{dockedId, saved, mode, false, visible};
    cabinet.showHotkey = QStringLiteral("Ctrl+1");
    // The shortest slide: a window manager's move of the window it maps comes after it.
    cabinet.slide = 20;
    writeStore({cabinet});
    const QStringList dockedData = keptData(dockedId);
    QVERIFY(startWithOneCabinet(shownFrame(saved, mode, visible)));

    if (!primary.isEmpty()) {
        const auto primaryIs = [](const QString& output) {
            return [output] { return QGuiApplication::primaryScreen()->name() == output; };
        };
        QVERIFY(MonitorSwitch::makePrimary(primary));
        QVERIFY(QTest::qWaitFor(primaryIs(primary), 30000));
        QVERIFY(MonitorSwitch::makePrimary(MonitorSwitch::first));
        QVERIFY(QTest::qWaitFor(primaryIs(MonitorSwitch::first), 30000));
    }
    if (!layout.isEmpty()) {
        QVERIFY(MonitorSwitch::arrange(layout));
        on = layout;
        on.removeAll(QRect());
        QVERIFY(MonitorSwitch::waitForScreens(on));
    }
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+1")}));
    QVERIFY(waitForCabinetAt(shown, QStringLiteral("shown by its hotkey,")));

    QVERIFY(vorenda.terminate());
    QCOMPARE(keptData(dockedId), dockedData);
    QVERIFY(vorenda.start());
    QVERIFY(waitForCabinetAt(shown, QStringLiteral("after a restart")));
}

void TestMonitorsX11::fullScreenDockComesAtItsEdge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("saved"); // its normal hidden frame, on the middle monitor
    QTest::addColumn<QPoint>("touch");
    // Waiting below the middle monitor, it is as near the left one, which reaches lower.
    QTest::newRow("bottom, beside the lower left monitor") << 4 << QRect(1500, 900, 460, 500) << QPoint(2000, 899);
    QTest::newRow("top") << 2 << QRect(1500, -500, 460, 500) << QPoint(2000, 0);
}

// A full-screen docked cabinet waits at its own monitor's edge and fills that monitor again
// on a touch there.
void TestMonitorsX11::fullScreenDockComesAtItsEdge()
{
    QFETCH(int, mode);
    QFETCH(QRect, saved);
    QFETCH(QPoint, touch);
    QVERIFY(MonitorSwitch::arrange(threeMonitors()));
    QVERIFY(MonitorSwitch::waitForScreens(threeMonitors()));
    const QRect middle = threeMonitors().at(1);
    writeStore({{dockedId, saved, mode, true}});
    QVERIFY(startWithOneCabinet(middle, true));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(clickElsewhere());
        QVERIFY(QTest::qWaitFor([] { return cabinetFrames().isEmpty(); }, 60000));
        QVERIFY(RunningVorenda::xdotool(
            {QStringLiteral("mousemove"), QString::number(touch.x()), QString::number(touch.y())}));
        QVERIFY(waitForCabinetAt(middle, QStringLiteral("touched at %1,%2:").arg(touch.x()).arg(touch.y())));
    }
}

VORENDA_TEST_MAIN(TestMonitorsX11)
#include "tst_monitors_x11.moc"
