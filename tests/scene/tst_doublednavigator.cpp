#include "TestEnvironment.h"

#include "ImagePainter.h"
#include "NavigatorView.h"
#include "SharpPixmap.h"

#include <QApplication>

// On a screen of twice the pixels the navigator's background strip has twice the pixels too:
// a pattern finer than the strip's own measure shows, not a strip drawn at 1x and stretched.
class TestDoubledNavigator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stripKeepsTheFinePattern();
};

void TestDoubledNavigator::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    TestEnvironment::instance()->initializeGlobals();
}

void TestDoubledNavigator::stripKeepsTheFinePattern()
{
    // A checkerboard of device pixels: one pixel of the screen's measure holds all four.
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(0, 0, 0));
    checker.setPixel(1, 0, qRgb(255, 255, 255));
    checker.setPixel(0, 1, qRgb(255, 255, 255));
    checker.setPixel(1, 1, qRgb(0, 0, 0));
    QPixmap tile = QPixmap::fromImage(checker);
    tile.setDevicePixelRatio(2.0);

    NavigatorView view;
    view.setBackgroundPainter(BackgroundPainter(ImagePainter(tile, ImagePainter::Tile)));
    view.resize(120, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shown = view.viewport()->grab().toImage();

    const QPixmap strip = view.getBackgroundPixmap();
    QCOMPARE(strip.devicePixelRatio(), 2.0);
    QCOMPARE(logicalSize(strip), QSizeF(view.viewport()->size()));
    QCOMPARE(shown.size(), view.viewport()->size() * 2);
    // Device pixels alternate along both axes, everywhere in the strip as on the screen.
    const QImage stripImage = strip.toImage();
    for (const QImage& image : {stripImage, shown}) {
        for (const QPoint& at : {QPoint(10, 10), QPoint(101, 57), QPoint(200, 300)}) {
            const int grey = qGray(image.pixel(at));
            QVERIFY2(grey == 0 || grey == 255, qPrintable(QString::number(grey)));
            QVERIFY(image.pixel(at + QPoint(1, 0)) != image.pixel(at));
            QVERIFY(image.pixel(at + QPoint(0, 1)) != image.pixel(at));
            QCOMPARE(image.pixel(at + QPoint(1, 1)), image.pixel(at));
        }
    }
}

VORENDA_TEST_MAIN_APP_AFTER(TestDoubledNavigator, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_doublednavigator.moc"
