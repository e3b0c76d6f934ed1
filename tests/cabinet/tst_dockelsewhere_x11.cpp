/*
 * Runs against an X server with exactly two monitors side by side: a 1280 x 800 one at the origin
 * and a 1280 x 1024 one to its right. Each row places the cabinet on the second monitor, triggers
 * one dock option, and checks the status text, that the option is checked, and which monitor holds
 * the result.
 */
#include "MonitorSwitch.h"
#include "TestEnvironment.h"

#include "DockOptionActions.h"
#include "DockableWidget.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QLabel>

// Docking from the second of two monitors: the cabinet goes to the desktop's outer edge,
// which the pointer can touch; when that edge is another monitor's, its bar says which.
class TestDockElsewhereX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dockingSaysWhichScreensEdge_data();
    void dockingSaysWhichScreensEdge();

private:
    // second begins at x 1280, where first ends, so the desktop's left edge belongs to first and
    // its right edge to second.
    const QRect first{0, 0, 1280, 800};
    const QRect second{1280, 0, 1280, 1024};
};

void TestDockElsewhereX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under with-two-monitors)");
    // The layout must match exactly before the test waits for both screens to be ready.
    QCOMPARE(MonitorSwitch::monitors(), (QList<QRect>{first, second}));
    QVERIFY(MonitorSwitch::waitForScreens({first, second}));
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestDockElsewhereX11::dockingSaysWhichScreensEdge_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QRect>("shown"); // the monitor the docked cabinet shows on
    QTest::addColumn<QString>("message");
    QTest::newRow("left: the first monitor's edge")
        << 4 << first << QStringLiteral("The cabinet is now docked to the LEFT edge of screen DUMMY0!");
    QTest::newRow("left, whole edge") << 8 << first
                                      << QStringLiteral("The cabinet is now docked to the LEFT edge of screen DUMMY0!");
    QTest::newRow("right: its own monitor's edge") << 2 << second
                                                  << QStringLiteral("The cabinet is now docked to the RIGHT edge!");
    QTest::newRow("bottom: its own monitor's edge")
        << 3 << second << QStringLiteral("The cabinet is now docked to the BOTTOM edge!");
    QTest::newRow("floating") << 0 << second << QStringLiteral("The cabinet is now FLOATING!");
}

void TestDockElsewhereX11::dockingSaysWhichScreensEdge()
{
    QFETCH(int, option);
    QFETCH(QRect, shown);
    QFETCH(QString, message);
    VorendaShelf shelf;
    // The window is placed at (1580, 100), 400 x 600, entirely on the second monitor.
    shelf.setGeometry(QRect(second.topLeft() + QPoint(300, 100), QSize(400, 600)));
    shelf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shelf, 60000));

    QAction* entry = DockOptionActions::actionOf(shelf, option);
    entry->trigger();
    QCOMPARE(shelf.statusLabel->text(), message);
    QVERIFY(entry->isChecked());
    // A floating cabinet is judged by its window frame, a docked one by the frame's shown
    // rectangle. That rectangle must lie wholly inside the expected monitor.
    const QRect frame = shelf.frame->mode() == DockableWidget::Undocked ? shelf.frameGeometry()
                                                                         : shelf.frame->shownRect();
    QVERIFY(shown.contains(frame));
}

VORENDA_TEST_MAIN(TestDockElsewhereX11)
#include "tst_dockelsewhere_x11.moc"
