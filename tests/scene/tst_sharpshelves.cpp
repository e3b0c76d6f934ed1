/*
 * Runs under a scale factor of 2 and checks the view's cached cabinet body, its shelf board and a
 * shared header background. Each must carry a device pixel ratio of 2 while keeping its logical
 * size. It also checks that the cached pixmaps survive a repaint and that the board is painted on
 * the same logical row as at 1x.
 */
#include "TestEnvironment.h"

#include "CabinetStyleFixtures.h"
#include "MyThumbnailView.h"
#include "SharedBackgrounds.h"
#include "SharpPixmap.h"

// On a screen of twice the pixels the cabinet's body, its boards and the headers'
// backgrounds are drawn with the screen's pixels, and stand where they stand at 1x.
class TestSharpShelves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bodyAndBoardsHaveTheScreensPixels();
    void headerBackgroundHasTheScreensPixels();
};

static bool isShelfLike(const QColor& c)
{
    // Accepts only a clearly orange tone: the shelf colour (200, 120, 40) passes, since 200 > 150
    // and 120 > 70. The cabinet's (40, 90, 160) and the items' green (60, 160, 60) fail.
    return c.red() > c.green() + 30 && c.green() > c.blue() + 30;
}

void TestSharpShelves::initTestCase()
{
    // The scale factor set before the application starts must have taken effect; every
    // logical-to-device conversion below assumes exactly 2.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    TestEnvironment::instance()->initializeGlobals();
}

void TestSharpShelves::bodyAndBoardsHaveTheScreensPixels()
{
    MyThumbnailView view;
    view.resize(600, 500);
    view.setSpacing(0, 10, false);
    view.setShelfAngle(20, false);
    view.setShelfHeight(20, false);
    view.setShelfMargin(2, false);
    view.setShelfThickness(6, false);
    view.setMargin(MarginProperty(0.0, 15.0, 10.0, 15.0), false);
    view.setCabinetPainter(BackgroundPainter(QColor(40, 90, 160)));
    view.setShelfPainter(BackgroundPainter(QColor(200, 120, 40)));
    for (int i = 0; i < 3; ++i) {
        auto* item = makeCabinetItem(cardPicture(80, 60, QColor(60, 160, 60)), 80, QStringLiteral("I%1").arg(i));
        item->showItemLabel(false, false);
        view.addItem(item, false);
    }
    view.resetModel();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Brings the layout up to date after exposure, before the grab and before the shelf rows are
    // read.
    view.updateLayout();
    const QImage image = view.viewport()->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), 2.0);

    const QPixmap board = view.getShelfPixmap();
    const QPixmap body = view.getBackgroundPixmap();
    QCOMPARE(board.devicePixelRatioF(), 2.0);
    QCOMPARE(body.devicePixelRatioF(), 2.0);
    // The board spans the width less the shelf margin on each side, 600 - 2 * 2 = 596, and is the
    // shelf height plus thickness tall, 20 + 6 = 26, in logical pixels.
    QCOMPARE(logicalSize(board), QSizeF(600 - 2 * 2, 20 + 6));
    QCOMPARE(logicalSize(body), QSizeF(view.viewport()->size()));
    // Measured in the view's pixels, the pictures are kept across paints.
    const qint64 boardKey = board.cacheKey();
    const qint64 bodyKey = body.cacheKey();
    view.viewport()->repaint();
    QCOMPARE(view.getShelfPixmap().cacheKey(), boardKey);
    QCOMPARE(view.getBackgroundPixmap().cacheKey(), bodyKey);

    // The board's front where it is at 1x, in both of its device rows there.
    const int front = view.getShelfRows().first() + 20 + 2;
    for (const int row : {2 * front, 2 * front + 1})
        QVERIFY2(isShelfLike(image.pixelColor(600, row)), qPrintable(image.pixelColor(600, row).name()));
}

void TestSharpShelves::headerBackgroundHasTheScreensPixels()
{
    BackgroundPainter header(QColor(200, 120, 40));
    header.setBorderPainter(BorderPainter(1.0, 6.0, Qt::black));
    const QPixmap picture = SharedBackgrounds::rendered(header, QSize(300, 24));
    QCOMPARE(picture.devicePixelRatioF(), 2.0);
    QCOMPARE(logicalSize(picture), QSizeF(300, 24));
}

VORENDA_TEST_MAIN_APP_AFTER(TestSharpShelves, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_sharpshelves.moc"
