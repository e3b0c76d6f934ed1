#include "TestEnvironment.h"

#include "SkinWindow.h"

#include <QBitmap>
#include <QPainter>
#include <QtMath>
#include <QWidget>

// On a screen of twice the pixels a skinned window's picture has the screen's pixels, and
// the window keeps the shape and size it has at 1x.
class TestSharpSkinWindow : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsFineAndShapeUnchanged_data();
    void pictureIsFineAndShapeUnchanged();
};

void TestSharpSkinWindow::pictureIsFineAndShapeUnchanged_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<QSize>("size");
    QTest::newRow("round corners") << 10.0 << QSize(300, 200);
    QTest::newRow("slightly round, odd size") << 4.0 << QSize(151, 97);
}

void TestSharpSkinWindow::pictureIsFineAndShapeUnchanged()
{
    QFETCH(double, radius);
    QFETCH(QSize, size);
    BackgroundPainter skin(QColor(32, 32, 32, 200));
    skin.setBorderPainter(BorderPainter(1.0, radius, QColor(32, 32, 32, 1)));

    QWidget window;
    window.setGeometry(QRect(QPoint(100, 100), size));
    auto* skinned = new SkinWindow(&window, &window);
    skinned->start(skin, MarginProperty(0.0), true, false, false, true);
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    window.grab();
    const qint64 key = skinned->getPicture().cacheKey();
    QCOMPARE(skinned->getPicture().size(), size * 2);
    QCOMPARE(skinned->getPicture().devicePixelRatioF(), 2.0);
    // Painting again reuses the picture: it is measured in the window's pixels.
    window.grab();
    QCOMPARE(skinned->getPicture().cacheKey(), key);

    // The shape the same skin gives at 1x, within a pixel at each corner's curve.
    QPixmap plain(size);
    plain.fill(Qt::transparent);
    {
        QPainter painter(&plain);
        skin.paint(&painter, QRectF(QPointF(0, 0), size));
    }
    const QRegion expected(plain.mask());
    const QRegion mask = window.mask();
    QCOMPARE(mask.boundingRect(), QRect(QPoint(0, 0), size));
    const auto area = [](const QRegion& region) {
        int pixels = 0;
        for (const QRect& rect : region)
            pixels += rect.width() * rect.height();
        return pixels;
    };
    const int differing = area(mask.xored(expected));
    QVERIFY2(differing <= 4 * qCeil(radius), qPrintable(QString::number(differing)));
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(size.width() - 1, size.height() - 1)));
}

VORENDA_TEST_MAIN_APP_AFTER(TestSharpSkinWindow, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_sharpskinwindow.moc"
