#include "PaintFixtures.h"
#include "TestEnvironment.h"

#include "BorderPainter.h"
#include "ImagePainter.h"
#include "SharpPixmap.h"

#include <QPainter>

#include <functional>

// On a screen of twice the pixels the skin's pieces are their doubled drawings, and the
// painters lay them out in the screen's measure: a frame or a button covers the same place
// as at 1x, twice as fine, with no piece stretched or cut at the wrong pixel.
namespace {

// Paints a set of pieces (the plain ones or their doubled drawings) into a rect.
using PiecePainter = std::function<void(QPainter*, const QRectF&, bool doubled)>;

// A canvas of `size` on the screen, `ratio` device pixels to each of its pixels.
QImage paintAt(const PiecePainter& paint, const QSize& size, const QRectF& rect, bool doubled)
{
    const int ratio = doubled ? 2 : 1;
    QImage image = transparentCanvas(size.width() * ratio, size.height() * ratio);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paint(&painter, rect, doubled);
    return image;
}

QImage pixelDoubled(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A hard-edged piece: a black outer line one pixel wide on its `edges`, the rest a colour of
// its own. Doubled, each pixel becomes four, as a painter drawing it twice as large would.
QPixmap hardPiece(const QSize& size, const QColor& fill, Qt::Edges edges, bool doubled)
{
    QImage piece(size, QImage::Format_ARGB32_Premultiplied);
    piece.fill(fill);
    QPainter painter(&piece);
    if (edges & Qt::TopEdge)
        painter.fillRect(0, 0, size.width(), 1, Qt::black);
    if (edges & Qt::BottomEdge)
        painter.fillRect(0, size.height() - 1, size.width(), 1, Qt::black);
    if (edges & Qt::LeftEdge)
        painter.fillRect(0, 0, 1, size.height(), Qt::black);
    if (edges & Qt::RightEdge)
        painter.fillRect(size.width() - 1, 0, 1, size.height(), Qt::black);
    painter.end();
    if (!doubled)
        return QPixmap::fromImage(piece);
    QPixmap sharp = QPixmap::fromImage(pixelDoubled(piece));
    sharp.setDevicePixelRatio(2.0);
    return sharp;
}

BorderPainter hardFrame(bool doubled)
{
    const QSize corner(4, 3);
    const auto piece = [doubled](const QSize& size, const QColor& fill, Qt::Edges edges) {
        return hardPiece(size, fill, edges, doubled);
    };
    BorderPainter border;
    border.setImages(piece(corner, Qt::cyan, Qt::TopEdge | Qt::LeftEdge), piece({1, 3}, Qt::red, Qt::TopEdge),
                     piece(corner, Qt::magenta, Qt::TopEdge | Qt::RightEdge), piece({4, 1}, Qt::green, Qt::RightEdge),
                     piece(corner, Qt::darkRed, Qt::BottomEdge | Qt::RightEdge),
                     piece({1, 3}, Qt::blue, Qt::BottomEdge),
                     piece(corner, Qt::darkGreen, Qt::BottomEdge | Qt::LeftEdge),
                     piece({4, 1}, Qt::yellow, Qt::LeftEdge), false);
    return border;
}

PiecePainter hardImage(ImagePainter::Style style)
{
    return [style](QPainter* painter, const QRectF& rect, bool doubled) {
        const Qt::Edges outline = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
        const QPixmap image = hardPiece(QSize(6, 4), Qt::red, outline, doubled);
        ImagePainter(image, style).paint(painter, rect);
    };
}

// The skin's own pieces from the resources: the plain pictures, or what a sharp screen loads.
QPixmap skinPiece(const QString& path, bool doubled)
{
    return doubled ? sharpPixmap(path) : QPixmap(path);
}

PiecePainter skinFrame(const QString& prefix)
{
    return [prefix](QPainter* painter, const QRectF& rect, bool doubled) {
        const auto piece = [&](const char* name) {
            return skinPiece(QStringLiteral(":/Resources/Images/%1%2.png").arg(prefix, QLatin1String(name)), doubled);
        };
        BorderPainter border;
        border.setImages(piece("TopLeft"), piece("Top"), piece("TopRight"), piece("Right"), piece("BottomRight"),
                         piece("Bottom"), piece("BottomLeft"), piece("Left"), false);
        border.paint(painter, rect);
    };
}

PiecePainter skinImage(const QString& path, ImagePainter::Style style)
{
    return [path, style](QPainter* painter, const QRectF& rect, bool doubled) {
        ImagePainter(skinPiece(path, doubled), style).paint(painter, rect);
    };
}

// The box, in the canvas's own pixels, of what is clearly painted: the skin's pieces are
// mostly translucent, and an antialiased rim fades out at either size.
QRectF paintedBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 48)
                box |= QRect(x, y, 1, 1);
    const qreal ratio = image.devicePixelRatio();
    return QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio);
}

// All of the alpha, in the canvas's own pixels.
double coverage(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum / (image.devicePixelRatio() * image.devicePixelRatio());
}

} // namespace

Q_DECLARE_METATYPE(PiecePainter)

class TestDoubledSkinPieces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doubledPiecesLandWherePlainOnesDo_data();
    void doubledPiecesLandWherePlainOnesDo();
    void skinPiecesKeepTheirPlaceAtTwice_data();
    void skinPiecesKeepTheirPlaceAtTwice();
};

void TestDoubledSkinPieces::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestDoubledSkinPieces::doubledPiecesLandWherePlainOnesDo_data()
{
    QTest::addColumn<PiecePainter>("paint");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRectF>("rect");

    const PiecePainter frame = [](QPainter* painter, const QRectF& rect, bool doubled) {
        hardFrame(doubled).paint(painter, rect);
    };
    QTest::newRow("frame") << frame << QSize(24, 16) << QRectF(0, 0, 24, 16);
    QTest::newRow("frame away from the corner") << frame << QSize(30, 20) << QRectF(3, 2, 21, 13);
    QTest::newRow("frame of corners alone") << frame << QSize(10, 8) << QRectF(1, 1, 8, 6);
    QTest::newRow("image top left") << hardImage(ImagePainter::TopLeft) << QSize(20, 12) << QRectF(2, 1, 16, 10);
    QTest::newRow("image centred") << hardImage(ImagePainter::Center) << QSize(20, 12) << QRectF(2, 2, 16, 8);
    QTest::newRow("image centred right") << hardImage(ImagePainter::CenterRight) << QSize(20, 12)
                                         << QRectF(0, 0, 20, 12);
    QTest::newRow("image bottom right") << hardImage(ImagePainter::BottomRight) << QSize(20, 12)
                                        << QRectF(1, 1, 17, 9);
    QTest::newRow("image tiled") << hardImage(ImagePainter::Tile) << QSize(20, 12) << QRectF(1, 2, 17, 9);
}

// Pieces whose doubled drawings are their own pixels doubled: a painter that measures them on
// the screen paints at 2x exactly the 1x picture doubled. Every edge keeps its place, and
// stays hard: no pixel is a mix of the black line and what lies beside it.
void TestDoubledSkinPieces::doubledPiecesLandWherePlainOnesDo()
{
    QFETCH(PiecePainter, paint);
    QFETCH(QSize, canvas);
    QFETCH(QRectF, rect);

    const QImage plain = paintAt(paint, canvas, rect, false);
    const QImage sharp = paintAt(paint, canvas, rect, true);
    QVERIFY(paintedPixels(plain) > 0);
    const QImage expected = pixelDoubled(plain);
    QCOMPARE(sharp.size(), expected.size());
    for (int y = 0; y < sharp.height(); ++y) {
        for (int x = 0; x < sharp.width(); ++x) {
            if (sharp.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, not %4 as at 1x")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor::fromRgba(sharp.pixel(x, y)).name(QColor::HexArgb),
                                          QColor::fromRgba(expected.pixel(x, y)).name(QColor::HexArgb))));
        }
    }
}

void TestDoubledSkinPieces::skinPiecesKeepTheirPlaceAtTwice_data()
{
    QTest::addColumn<PiecePainter>("paint");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("sample");

    const QString images = QStringLiteral(":/Resources/Images/");
    QTest::newRow("search field's frame") << skinFrame(QStringLiteral("search")) << QSize(126, 28)
                                          << QRectF(3, 2, 120, 23) << images + QLatin1String("searchTopLeft.png");
    QTest::newRow("inner shadow") << skinFrame(QStringLiteral("r10InnerShadow")) << QSize(64, 48)
                                  << QRectF(2, 2, 60, 44) << images + QLatin1String("r10InnerShadowTop.png");
    QTest::newRow("cabinet's close button")
        << skinImage(images + QLatin1String("cabinetCloseButtonNormal.png"), ImagePainter::TopLeft) << QSize(24, 24)
        << QRectF(2, 2, 20, 20) << images + QLatin1String("cabinetCloseButtonNormal.png");
    QTest::newRow("state button, pressed")
        << skinImage(images + QLatin1String("circularButtonActive.png"), ImagePainter::TopLeft) << QSize(20, 20)
        << QRectF(1, 1, 18, 18) << images + QLatin1String("circularButtonActive.png");
    QTest::newRow("slider handle") << skinImage(images + QLatin1String("customSliderHandleNormal.png"),
                                                ImagePainter::Center)
                                   << QSize(30, 24) << QRectF(0, 0, 30, 24)
                                   << images + QLatin1String("customSliderHandleNormal.png");
    QTest::newRow("clear button") << skinImage(images + QLatin1String("clear.png"), ImagePainter::Center)
                                  << QSize(24, 20) << QRectF(0, 0, 24, 20) << images + QLatin1String("clear.png");
    QTest::newRow("search menu") << skinImage(QStringLiteral(":/Resources/QuickSearch/searchMenu.png"),
                                              ImagePainter::Center)
                                 << QSize(30, 20) << QRectF(0, 0, 30, 20)
                                 << QStringLiteral(":/Resources/QuickSearch/searchMenu.png");
}

// The skin's own pieces: a sharp screen loads their doubled drawings, and these cover the
// place the plain ones do; neither twice as large, nor cut at the plain pieces' pixels.
void TestDoubledSkinPieces::skinPiecesKeepTheirPlaceAtTwice()
{
    QFETCH(PiecePainter, paint);
    QFETCH(QSize, canvas);
    QFETCH(QRectF, rect);
    QFETCH(QString, sample);

    QCOMPARE(sharpPixmap(sample).devicePixelRatio(), 2.0);
    const QImage plain = paintAt(paint, canvas, rect, false);
    const QImage sharp = paintAt(paint, canvas, rect, true);
    const QRectF plainBox = paintedBox(plain);
    const QRectF sharpBox = paintedBox(sharp);
    QVERIFY(!plainBox.isEmpty());
    // Drawn afresh at twice the size, an antialiased edge may end half a pixel further.
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) <= 0.5; };
    QVERIFY2(near(plainBox.left(), sharpBox.left()) && near(plainBox.top(), sharpBox.top())
                 && near(plainBox.right(), sharpBox.right()) && near(plainBox.bottom(), sharpBox.bottom()),
             qPrintable(QStringLiteral("at 1x (%1, %2, %3 x %4), at 2x (%5, %6, %7 x %8)")
                            .arg(plainBox.x())
                            .arg(plainBox.y())
                            .arg(plainBox.width())
                            .arg(plainBox.height())
                            .arg(sharpBox.x())
                            .arg(sharpBox.y())
                            .arg(sharpBox.width())
                            .arg(sharpBox.height())));
    // As much of it is painted, within a tenth.
    QVERIFY2(qAbs(coverage(sharp) - coverage(plain)) <= 0.1 * coverage(plain),
             qPrintable(QStringLiteral("%1 at 1x, %2 at 2x").arg(coverage(plain)).arg(coverage(sharp))));
}

VORENDA_TEST_MAIN_APP_AFTER(TestDoubledSkinPieces, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_doubledskinpieces.moc"
