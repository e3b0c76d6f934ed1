#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "X11Properties.h"

#include "DockableWidget.h"
#include "GlobalHotkeyBackend.h"
#include "HotkeyManager.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QX11Info>

// Runs on a 1440x900 screen with no window manager.
class TestDockableWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nullWidgetIsInert();
    void stretchedDockFillsTheEdge_data();
    void stretchedDockFillsTheEdge();
    void switchingStretchAtOneEdgeTakesEffect();
    void showNormalAfterDockingMaximisedKeepsSize();
    void maximizedFloatingFrameFillsTheWorkArea();
    void floatingFrameComesWhollyOnTheScreenWhenShown_data();
    void floatingFrameComesWhollyOnTheScreenWhenShown();
    void mouseAtEdgeShowsAndLeavingHides();
    void briefTouchWithShowDelayShowsNothing();
    void leftoverAutoHideNeverHidesFreshlyShownFrame();
    void vetoKeepsFrameShownUntilAllowed();
    void hideActsOnlyFromShownOrShowing();
    void showingAShownDockRestartsItsHideDelay();
    void showModifiersGateTheMouse();
    void showHotkeySlidesFrameIn();
    void stayOnTopKeepsWindowVisible();
    void childDocksToItsParentsEdge();

private:
    QWidget* window(const QRect& geometry);
    QWidget* current = nullptr;
};

namespace {

void moveMouse(int x, int y)
{
    RunningVorenda::xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}

// Docked at the left edge and slid out of sight.
void dockHidden(DockableWidget& frame)
{
    frame.setMode(DockableWidget::DockedLeft);
    frame.hide();
    QTRY_COMPARE(frame.state(), DockableWidget::Hidden);
}

// The frame's auto-hide timer: the one single-shot timer of `delay` milliseconds.
QTimer* autoHideTimer(const DockableWidget& frame, int delay)
{
    for (QTimer* timer : frame.findChildren<QTimer*>()) {
        if (timer->isSingleShot() && timer->interval() == delay)
            return timer;
    }
    return nullptr;
}

// The work area a window manager announces on the root window (_NET_WORKAREA), as it does
// for a panel's reserved room; removed again with the object.
class AnnouncedWorkArea
{
public:
    explicit AnnouncedWorkArea(const QRect& area)
    {
        const quint32 values[] = {quint32(area.x()), quint32(area.y()), quint32(area.width()), quint32(area.height())};
        xcb_change_property(QX11Info::connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(QX11Info::appRootWindow()),
                            X11Properties::atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32, 4, values);
        xcb_flush(QX11Info::connection());
    }
    ~AnnouncedWorkArea()
    {
        xcb_delete_property(QX11Info::connection(), xcb_window_t(QX11Info::appRootWindow()),
                            X11Properties::atom("_NET_WORKAREA"));
        xcb_flush(QX11Info::connection());
        if (!QTest::qWaitFor([] { return QGuiApplication::primaryScreen()->availableGeometry() == QRect(0, 0, 1440, 900); }))
            qWarning("the work area stays announced");
    }
};

} // namespace

void TestDockableWidget::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1440, 900));
    HotkeyManager::setBackend(GlobalHotkeyBackend::create());
}

void TestDockableWidget::init()
{
    moveMouse(1000, 450);
}

void TestDockableWidget::cleanup()
{
    delete current;
    current = nullptr;
}

QWidget* TestDockableWidget::window(const QRect& geometry)
{
    current = new QWidget(nullptr, Qt::FramelessWindowHint);
    current->setGeometry(geometry);
    current->show();
    if (!QTest::qWaitForWindowExposed(current))
        qWarning("window not exposed");
    return current;
}

void TestDockableWidget::nullWidgetIsInert()
{
    DockableWidget frame(nullptr, 0);
    frame.setMode(DockableWidget::DockedLeft);
    frame.show();
    frame.showMaximized();
    QCOMPARE(frame.mode(), DockableWidget::Undocked);
    QCOMPARE(frame.screenNumber(), -1);
    QVERIFY(!frame.staysOnTop());
    QVERIFY(!frame.isUnderCursor());
    QVERIFY(!frame.setShowHotkey(QKeySequence(QStringLiteral("Ctrl+1"))));
    QVERIFY(!frame.setHideHotkey(QKeySequence(QStringLiteral("Ctrl+2"))));
}

void TestDockableWidget::stretchedDockFillsTheEdge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("shown");
    QTest::addColumn<QRect>("docked");
    QTest::newRow("left") << 1 << QRect(0, 0, 300, 900) << QRect(-300, 0, 300, 900);
    QTest::newRow("top") << 2 << QRect(0, 0, 1440, 200) << QRect(0, -200, 1440, 200);
    QTest::newRow("right") << 3 << QRect(1140, 0, 300, 900) << QRect(1440, 0, 300, 900);
    QTest::newRow("bottom") << 4 << QRect(0, 700, 1440, 200) << QRect(0, 900, 1440, 200);
}

void TestDockableWidget::stretchedDockFillsTheEdge()
{
    QFETCH(int, mode);
    QFETCH(QRect, shown);
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setMode(DockableWidget::Mode(mode), true);
    QCOMPARE(widget->frameGeometry(), shown);
    QCOMPARE(frame->shownRect(), shown);
    QTEST(frame->dockedRect(), "docked");
    QCOMPARE(frame->state(), DockableWidget::Shown);

    frame->hide();
    QTRY_COMPARE(frame->state(), DockableWidget::Hidden);
    QTEST(widget->frameGeometry(), "docked");
    QVERIFY(!widget->isVisible());
}

void TestDockableWidget::switchingStretchAtOneEdgeTakesEffect()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setMode(DockableWidget::DockedLeft);
    QCOMPARE(widget->frameGeometry(), QRect(0, 300, 300, 200));
    frame->setMode(DockableWidget::DockedLeft, true);
    QVERIFY(frame->isStretched());
    QCOMPARE(widget->frameGeometry(), QRect(0, 0, 300, 900));
    frame->setMode(DockableWidget::DockedLeft, false);
    QVERIFY(!frame->isStretched());
    QCOMPARE(widget->frameGeometry().size(), QSize(300, 200));
    QCOMPARE(frame->dockedRect(), QRect(QPoint(-300, widget->y()), QSize(300, 200)));

    // Out-of-range modes change nothing.
    frame->setMode(DockableWidget::Mode(7));
    frame->setMode(DockableWidget::Mode(-1));
    QCOMPARE(frame->mode(), DockableWidget::DockedLeft);
}

void TestDockableWidget::showNormalAfterDockingMaximisedKeepsSize()
{
    QWidget* widget = window(QRect(100, 100, 400, 300));
    auto* frame = new DockableWidget(widget, 0);
    frame->showMaximized();
    QCOMPARE(widget->geometry(), QRect(0, 0, 1440, 900));
    frame->setMode(DockableWidget::DockedLeft);
    frame->showNormal();
    QVERIFY(!frame->isMaximized());
    QCOMPARE(widget->frameGeometry().size(), QSize(400, 300));
    QCOMPARE(widget->x(), 0);
    QCOMPARE(frame->dockedRect().left(), -400);

    frame->setMode(DockableWidget::Undocked);
    QCOMPARE(widget->geometry(), QRect(100, 100, 400, 300));
}

// Maximized floating, the frame leaves a panel's reserved room (a bottom panel here) free,
// as a window the window manager maximizes does; docked it fills the monitor it slides at.
void TestDockableWidget::maximizedFloatingFrameFillsTheWorkArea()
{
    const QRect workArea(0, 0, 1440, 868);
    AnnouncedWorkArea panel(workArea);
    QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), workArea);
    QWidget* widget = window(QRect(100, 100, 400, 300));
    auto* frame = new DockableWidget(widget, 0);
    frame->showMaximized();
    QCOMPARE(widget->geometry(), workArea);
    frame->showNormal();
    QCOMPARE(widget->geometry(), QRect(100, 100, 400, 300));

    frame->setMode(DockableWidget::DockedLeft);
    frame->showMaximized();
    QCOMPARE(widget->geometry(), QRect(0, 0, 1440, 900));
}

void TestDockableWidget::floatingFrameComesWhollyOnTheScreenWhenShown_data()
{
    QTest::addColumn<QRect>("away");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("on the screen: stays") << QRect(100, 100, 400, 300) << false << QRect(100, 100, 400, 300);
    QTest::newRow("partly beyond the right edge") << QRect(1300, 100, 400, 300) << false << QRect(1040, 100, 400, 300);
    QTest::newRow("wholly beyond the corner") << QRect(3000, 2000, 400, 300) << false << QRect(1040, 600, 400, 300);
    QTest::newRow("full screen beyond: fills the screen") << QRect(1440, 0, 1440, 900) << true << QRect(0, 0, 1440, 900);
}

// Where a monitor that held it went away, a floating window shown again (by its hotkey,
// the show-all key) comes wholly onto the nearest screen.
void TestDockableWidget::floatingFrameComesWhollyOnTheScreenWhenShown()
{
    QFETCH(QRect, away);
    QFETCH(bool, maximised);
    QFETCH(QRect, shown);
    QWidget* widget = window(QRect(100, 100, 400, 300));
    auto* frame = new DockableWidget(widget, 0);
    if (maximised)
        frame->showMaximized();
    frame->hide();
    widget->setGeometry(away);
    frame->show();
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), shown);
    QCOMPARE(frame->isMaximized(), maximised);
}

void TestDockableWidget::mouseAtEdgeShowsAndLeavingHides()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setAutoHideDelay(500);
    QSignalSpy shown(frame, &DockableWidget::shown);
    dockHidden(*frame);
    QVERIFY(!widget->isVisible());

    moveMouse(0, 400);
    QTRY_VERIFY_WITH_TIMEOUT(frame->state() == DockableWidget::Shown, 15000);
    QCOMPARE(widget->x(), 0);
    QVERIFY(widget->isVisible());
    QCOMPARE(shown.size(), 1);

    // Kept while the cursor is over it, hidden once it leaves.
    QTest::qWait(800);
    QCOMPARE(frame->state(), DockableWidget::Shown);
    moveMouse(1000, 400);
    QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Hidden, 15000);
    QCOMPARE(widget->x(), -300);
}

void TestDockableWidget::briefTouchWithShowDelayShowsNothing()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setShowDelay(600);
    dockHidden(*frame);

    // The program sees the pointer at the edge for at most the time the test holds it
    // there and one look at the mouse more. A timer may come up to 5 % early. On a busy
    // machine the touch can last longer than the delay, and then the frame may show.
    QElapsedTimer touch;
    touch.start();
    moveMouse(0, 400);
    QTest::qWait(250);
    moveMouse(1000, 400);
    const qint64 seen = touch.elapsed() + DockableWidget::mousePollInterval;
    QTest::qWait(700);
    if (seen < 600 * 95 / 100)
        QCOMPARE(frame->state(), DockableWidget::Hidden);
    QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Hidden, 15000);

    // Shown once the pointer stayed for the delay, never before.
    QElapsedTimer stay;
    stay.start();
    moveMouse(0, 400);
    QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Shown, 15000);
    QVERIFY2(stay.elapsed() >= 600 * 95 / 100, qPrintable(QString::number(stay.elapsed())));
}

void TestDockableWidget::leftoverAutoHideNeverHidesFreshlyShownFrame()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setAnimationParams(60, QTimeLine::LinearCurve);
    frame->setAutoHideDelay(1200);
    frame->setMode(DockableWidget::DockedLeft); // auto-hide due at 1200 ms
    QTest::qWait(500);
    frame->hide();
    QTRY_COMPARE(frame->state(), DockableWidget::Hidden);
    QElapsedTimer shown;
    shown.start();
    frame->show();
    QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Shown, 15000);

    // It starts to hide a whole delay after it was shown (a timer may come up to 5 %
    // early), not when the first arming comes due. On a busy machine that may have come
    // due before the frame was shown again.
    QTRY_VERIFY_WITH_TIMEOUT(frame->state() != DockableWidget::Shown, 15000);
    QVERIFY2(shown.elapsed() >= 1200 * 95 / 100, qPrintable(QString::number(shown.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Hidden, 15000);
}

void TestDockableWidget::vetoKeepsFrameShownUntilAllowed()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setAutoHideDelay(150);
    bool allow = false;
    int requests = 0;
    connect(frame, &DockableWidget::autoHideRequest, this, [&](bool* ok) {
        ++requests;
        *ok = allow;
    });
    frame->setMode(DockableWidget::DockedLeft);
    QTRY_VERIFY(requests >= 3);
    QCOMPARE(frame->state(), DockableWidget::Shown);
    allow = true;
    QTRY_COMPARE(frame->state(), DockableWidget::Hidden);
}

void TestDockableWidget::hideActsOnlyFromShownOrShowing()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 20);
    frame->setAnimationParams(300, QTimeLine::LinearCurve);
    dockHidden(*frame);
    QVERIFY(widget->isVisible()); // 20 px stay in sight
    QCOMPARE(widget->x(), -280);
    QSignalSpy hidden(frame, &DockableWidget::hidden);
    frame->hide();
    QTest::qWait(400);
    QCOMPARE(frame->state(), DockableWidget::Hidden);
    QCOMPARE(hidden.size(), 0);

    // Turning auto-hide off during a hide slide brings the frame back.
    frame->show();
    QTRY_COMPARE(frame->state(), DockableWidget::Shown);
    frame->hide();
    QCOMPARE(frame->state(), DockableWidget::Hiding);
    QTest::qWait(100);
    frame->setAutoHide(false);
    QCOMPARE(frame->state(), DockableWidget::Showing);
    QTRY_COMPARE(frame->state(), DockableWidget::Shown);
    QCOMPARE(widget->x(), 0);
}

// Shown again late in its auto-hide delay (by Show All or a second start), a dock already
// shown waits the whole delay again rather than slide away at once.
void TestDockableWidget::showingAShownDockRestartsItsHideDelay()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setAutoHideDelay(10000);
    frame->setMode(DockableWidget::DockedLeft);
    QTimer* delay = autoHideTimer(*frame, 10000);
    QVERIFY(delay && delay->isActive());
    // A second of it gone: late enough to tell a fresh delay from the first.
    QTRY_VERIFY_WITH_TIMEOUT(delay->remainingTime() < 9000, 10000);
    QCOMPARE(frame->state(), DockableWidget::Shown);

    frame->show();
    QCOMPARE(frame->state(), DockableWidget::Shown);
    QVERIFY2(delay->remainingTime() > 9000, qPrintable(QString::number(delay->remainingTime())));
}

void TestDockableWidget::showModifiersGateTheMouse()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setShowModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    dockHidden(*frame);
    moveMouse(0, 400);
    QTest::qWait(500);
    QCOMPARE(frame->state(), DockableWidget::Hidden);
    RunningVorenda::xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
    QTRY_COMPARE(frame->state(), DockableWidget::Shown);
    RunningVorenda::xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
}

void TestDockableWidget::showHotkeySlidesFrameIn()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    QVERIFY(frame->setShowHotkey(QKeySequence(QStringLiteral("Ctrl+F9"))));
    dockHidden(*frame);
    RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
    QTRY_COMPARE(frame->state(), DockableWidget::Shown);
    QCOMPARE(widget->x(), 0);
    QVERIFY(widget->isVisible());
}

void TestDockableWidget::stayOnTopKeepsWindowVisible()
{
    QWidget* widget = window(QRect(500, 300, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->stayOnTop(true);
    QVERIFY(frame->staysOnTop());
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), QRect(500, 300, 300, 200));
    frame->stayOnTop(false);
    QVERIFY(!frame->staysOnTop());
    QVERIFY(widget->isVisible());
}

void TestDockableWidget::childDocksToItsParentsEdge()
{
    QWidget* parent = window(QRect(200, 200, 600, 400));
    auto* child = new QWidget(parent);
    child->setGeometry(100, 50, 150, 120);
    child->show();
    auto* frame = new DockableWidget(child, 10);
    frame->setAnimationParams(100, QTimeLine::LinearCurve);
    frame->setMode(DockableWidget::DockedRight);
    QCOMPARE(frame->dockedRect(), QRect(590, 50, 150, 120));
    QCOMPARE(child->geometry(), QRect(450, 50, 150, 120));
    frame->hide();
    QTRY_COMPARE(frame->state(), DockableWidget::Hidden);
    QCOMPARE(child->x(), 590);
    QVERIFY(child->isVisible());

    // The parent grows: the child keeps to its edge.
    parent->resize(700, 400);
    QTRY_COMPARE(child->x(), 690);
    QCOMPARE(frame->shownRect().left(), 550);
}

VORENDA_TEST_MAIN(TestDockableWidget)
#include "tst_dockablewidget_x11.moc"
