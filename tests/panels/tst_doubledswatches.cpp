#include "TestEnvironment.h"

#include "StyleItem.h"
#include "StyleSwatchFactory.h"
#include "ThumbnailView.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

// On a screen of twice the pixels the style editor's pattern swatches show the pattern's own
// tile of twice the pixels, pixel for pixel, in the place the plain swatch takes.
class TestDoubledSwatches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void patternSwatchShowsTheFineTile_data();
    void patternSwatchShowsTheFineTile();
};

void TestDoubledSwatches::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    TestEnvironment::instance()->initializeGlobals();
}

void TestDoubledSwatches::patternSwatchShowsTheFineTile_data()
{
    QTest::addColumn<QString>("pattern");
    // Opaque tiles, so what the swatch shows is the tile's pixels alone.
    QTest::newRow("bricks") << ":/Resources/Patterns/bricks1.jpg";
    QTest::newRow("gingham") << ":/Resources/Patterns/tablecloth.jpg";
}

void TestDoubledSwatches::patternSwatchShowsTheFineTile()
{
    QFETCH(QString, pattern);
    ThumbnailView view;
    view.resize(300, 200);
    StyleItem* swatch = StyleSwatchFactory::patternSwatch(pattern);
    view.addItem(swatch, true);
    const QSize picture(40, 30);
    QCOMPARE(swatch->boundingRect().height(), qreal(picture.height()));

    QImage canvas(swatch->boundingRect().size().toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QStyleOptionGraphicsItem option;
    swatch->paint(&painter, &option, nullptr);
    painter.end();

    const QString fine = QString(pattern).replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
    const QImage expected =
        QImage(fine).copy(QRect(QPoint(0, 0), picture * 2)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shown = canvas.copy(QRect(QPoint(0, 0), picture * 2));
    shown.setDevicePixelRatio(1);
    QVERIFY(shown == expected);
}

VORENDA_TEST_MAIN_APP_AFTER(TestDoubledSwatches, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_doubledswatches.moc"
