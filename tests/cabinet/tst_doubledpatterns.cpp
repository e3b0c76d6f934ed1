#include "TestEnvironment.h"

#include "ImagePainter.h"
#include "SharpPixmap.h"
#include "StylePatternPixmaps.h"
#include "VorendaGlobal.h"

#include <QApplication>
#include <QPainter>

// On a screen of twice the pixels the cabinet tiles a built-in pattern with its tile of twice
// the pixels: the same pattern in the same place and size as at 1x, but finer than the plain
// tile stretched.
namespace {

// The pattern tiled over a grey ground as the cabinet paints it, `ratio` device pixels to each
// of the canvas's own.
QImage tiledAt(const QPixmap& tile, int ratio)
{
    const QSize size(300, 200); // more than a tile, so its seam shows too
    QImage canvas(size * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&canvas);
    ImagePainter(tile, ImagePainter::Tile).paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    canvas.setDevicePixelRatio(1);
    return canvas;
}

// Each 2 x 2 block of device pixels as one: what the finer drawing looks like from afar.
QImage averaged(const QImage& image)
{
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The mean difference of two same-size pictures, per colour channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The mean difference of each device pixel from its 2 x 2 block's average: none for a picture
// stretched from one of half the pixels.
double detailWithinBlocks(const QImage& image)
{
    const QImage blocks = averaged(image).scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return meanDifference(image, blocks);
}

} // namespace

class TestDoubledPatterns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void patternsAreFinerInTheirPlace_data();
    void patternsAreFinerInTheirPlace();
};

void TestDoubledPatterns::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestDoubledPatterns::patternsAreFinerInTheirPlace_data()
{
    QTest::addColumn<QString>("pattern");
    // Every pattern the styles can name, by the name they use.
    for (const QString& pattern : qAsConst(VorendaGlobal::patterns)) {
        if (!pattern.isEmpty())
            QTest::newRow(qPrintable(pattern.section(QLatin1Char('/'), -1))) << pattern;
    }
}

void TestDoubledPatterns::patternsAreFinerInTheirPlace()
{
    QFETCH(QString, pattern);
    const QPixmap plain(pattern);
    const QPixmap sharp = StylePatternPixmaps::pixmap(pattern);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(logicalSize(sharp), QSizeF(plain.size()));

    const QImage atOne = tiledAt(plain, 1);
    const QImage atTwo = tiledAt(sharp, 2);
    QCOMPARE(atTwo.size(), atOne.size() * 2);
    // From afar the same pattern in the same place: far nearer to the plain one than that is to
    // itself moved by a pixel, and a tile twice as large, or moved, is not.
    const double apart = meanDifference(averaged(atTwo), atOne);
    const QPixmap moved = plain.copy(1, 1, plain.width() - 1, plain.height() - 1);
    const double movedByAPixel = meanDifference(tiledAt(moved, 1), atOne);
    QVERIFY2(apart < 0.6 * movedByAPixel,
             qPrintable(QStringLiteral("%1 apart from the plain tile; moved by a pixel, it is %2 apart")
                            .arg(apart)
                            .arg(movedByAPixel)));
    // Close by finer than the plain tile stretched, which has no detail within a block.
    const double detail = detailWithinBlocks(atTwo);
    const double stretchedDetail = detailWithinBlocks(tiledAt(plain, 2));
    QVERIFY2(detail > stretchedDetail + 0.3,
             qPrintable(QStringLiteral("detail %1, stretched %2").arg(detail).arg(stretchedDetail)));
}

VORENDA_TEST_MAIN_APP_AFTER(TestDoubledPatterns, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_doubledpatterns.moc"
