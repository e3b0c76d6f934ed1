#include "TestEnvironment.h"

#include "DockableWidget.h"

// Which monitor's edge a docked frame lies along: the one that shares its length along the
// edge, never one beside it, and never an edge with another monitor beyond it.
class TestEdgeScreen : public QObject
{
    Q_OBJECT

private slots:
    void choosesTheScreenAlongTheEdge_data();
    void choosesTheScreenAlongTheEdge();
};

void TestEdgeScreen::choosesTheScreenAlongTheEdge_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("expected");
    const QRect lower(0, 300, 1280, 800);
    const QRect higher(1280, 0, 1920, 1080);
    const QSize size(460, 500);
    const QList<QRect> offset{lower, higher};
    QTest::newRow("top, on the higher monitor") << offset << int(DockableWidget::DockedTop)
                                                << QRect(QPoint(2000, -500), size) << 0 << 1;
    QTest::newRow("top, mostly over the lower one")
        << offset << int(DockableWidget::DockedTop) << QRect(QPoint(1000, -500), size) << 0 << 0;
    QTest::newRow("bottom, across both: the one sharing more")
        << offset << int(DockableWidget::DockedBottom) << QRect(QPoint(1229, 1080), size) << 0 << 1;
    // Reversed: x 2000 lies along the lower monitor only, beside the higher one.
    const QList<QRect> reversed{QRect(1920, 300, 1280, 800), QRect(0, 0, 1920, 1080)};
    QTest::newRow("top, beside a higher monitor")
        << reversed << int(DockableWidget::DockedTop) << QRect(QPoint(2000, -500), size) << 0 << 0;
    // Side by side: the inner edge has the other monitor beyond it.
    const QList<QRect> sideBySide{QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)};
    QTest::newRow("left, the desktop's outer edge")
        << sideBySide << int(DockableWidget::DockedLeft) << QRect(QPoint(1400, 100), size) << 0 << 0;
    QTest::newRow("left, below the first monitor's end")
        << sideBySide << int(DockableWidget::DockedLeft) << QRect(QPoint(1400, 850), QSize(460, 150)) << 0 << 1;
    QTest::newRow("right, the second monitor's edge")
        << sideBySide << int(DockableWidget::DockedRight) << QRect(QPoint(100, 100), size) << 5 << 1;
    // Stacked: a top dock belongs to the upper monitor of equals.
    const QList<QRect> stacked{QRect(0, 800, 1280, 1024), QRect(0, 0, 1280, 800)};
    QTest::newRow("top, stacked") << stacked << int(DockableWidget::DockedTop) << QRect(QPoint(100, -500), size) << 0
                                  << 1;
    // Gone beyond every screen along the edge: the nearest along it.
    QTest::newRow("top, beyond the screens") << QList<QRect>{QRect(0, 0, 1280, 800)} << int(DockableWidget::DockedTop)
                                             << QRect(QPoint(2000, -500), size) << 0 << 0;
    QTest::newRow("no screens") << QList<QRect>{} << int(DockableWidget::DockedTop) << QRect(QPoint(0, -500), size)
                                << 0 << -1;
    QTest::newRow("undocked") << offset << int(DockableWidget::Undocked) << QRect(QPoint(2000, 100), size) << 0 << -1;
}

void TestEdgeScreen::choosesTheScreenAlongTheEdge()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(int, mode);
    QFETCH(QRect, frame);
    QFETCH(int, visible);
    QFETCH(int, expected);
    QCOMPARE(edgeScreen(DockableWidget::Mode(mode), frame, visible, screens), expected);
}

VORENDA_TEST_MAIN(TestEdgeScreen)
#include "tst_edgescreen.moc"
