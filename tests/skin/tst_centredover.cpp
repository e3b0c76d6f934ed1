#include "TestEnvironment.h"

#include "ScreenFunctions.h"

// Where a panel or question opens over the window it came from: centred over it, and
// kept on that window's screen, which on a desktop of several screens need not be the
// first.
class TestCentredOver : public QObject
{
    Q_OBJECT

private slots:
    void placesOverTheOwnerOnItsScreen_data();
    void placesOverTheOwnerOnItsScreen();
};

void TestCentredOver::placesOverTheOwnerOnItsScreen_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // A second screen right of a first of 1280 x 800.
    const QRect second(1280, 0, 1280, 1024);
    QTest::newRow("centred over the owner") << QRect(1664, 102, 512, 819) << QSize(340, 455) << second
                                            << QPoint(1750, 284);
    QTest::newRow("owner at the screen's left edge") << QRect(1280, 300, 100, 100) << QSize(340, 200) << second
                                                     << QPoint(1280, 250);
    QTest::newRow("owner at the screen's bottom right") << QRect(2460, 974, 100, 50) << QSize(300, 200) << second
                                                        << QPoint(2260, 824);
    QTest::newRow("owner partly on the next screen") << QRect(1200, 100, 200, 200) << QSize(100, 100) << second
                                                     << QPoint(1280, 150);
    QTest::newRow("larger than the screen: its top left in sight")
        << QRect(1500, 100, 100, 100) << QSize(1400, 1100) << second << QPoint(1280, 0);
    QTest::newRow("screen with its top elsewhere") << QRect(0, -500, 400, 300) << QSize(200, 100)
                                                   << QRect(-1280, -600, 1280, 1024) << QPoint(-200, -400);
    QTest::newRow("no screen: only centred") << QRect(5000, 100, 200, 200) << QSize(100, 100) << QRect()
                                             << QPoint(5050, 150);
}

void TestCentredOver::placesOverTheOwnerOnItsScreen()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(centredOver(owner, size, screen), expected);
}

VORENDA_TEST_MAIN(TestCentredOver)
#include "tst_centredover.moc"
