#include "MonitorSwitch.h"

#include <QGuiApplication>
#include <QTest>

// The two-monitor server the monitor tests run under: its second monitor goes off, comes
// back at another resolution and as it started, and an application on it sees each change.
class TestMonitorSwitchX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void switchesTheSecondMonitor_data();
    void switchesTheSecondMonitor();
};

void TestMonitorSwitchX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under with-two-monitors)");
    const QList<QRect> started{QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)};
    QCOMPARE(MonitorSwitch::monitors(), started);
    QVERIFY(MonitorSwitch::waitForScreens(started));
}

void TestMonitorSwitchX11::cleanup()
{
    QVERIFY(MonitorSwitch::restore());
}

void TestMonitorSwitchX11::switchesTheSecondMonitor_data()
{
    QTest::addColumn<QRect>("second");
    QTest::newRow("off") << QRect();
    QTest::newRow("larger") << QRect(1280, 0, 2560, 1440);
    QTest::newRow("smaller, lower") << QRect(1280, 200, 1024, 768);
    QTest::newRow("left of the first") << QRect(-1280, 0, 1280, 1024);
}

void TestMonitorSwitchX11::switchesTheSecondMonitor()
{
    QFETCH(QRect, second);
    const QRect first(0, 0, 1280, 800);
    QVERIFY(second.isNull() ? MonitorSwitch::switchOff() : MonitorSwitch::switchOn(MonitorSwitch::second, second));
    // X places the desktop's top left corner at 0,0: a monitor left of the first moves both.
    const QPoint shift(qMax(0, -second.x()), 0);
    const QList<QRect> expected = second.isNull() ? QList<QRect>{first}
                                                  : QList<QRect>{first.translated(shift), second.translated(shift)};
    QCOMPARE(MonitorSwitch::monitors(), expected);
    QVERIFY(MonitorSwitch::waitForScreens(expected));
}

QTEST_MAIN(TestMonitorSwitchX11)
#include "tst_monitorswitch_x11.moc"
