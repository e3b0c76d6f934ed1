#include "TestEnvironment.h"

#include "SharpPixmap.h"

#include <QDirIterator>
#include <QImageReader>
#include <QPainter>

// On a screen of twice the pixels, the pictures drawn twice as large stand in for their
// own: each has its own at half its size, and the loader takes it in its place.
class TestSharpPixmap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doubledPicturesPairUp();
    void loaderTakesTheDoubledPicture_data();
    void loaderTakesTheDoubledPicture();
    void canvasHasTheScreensPixels();

private:
    static QStringList doubledPictures();
};

void TestSharpPixmap::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

QStringList TestSharpPixmap::doubledPictures()
{
    QStringList found;
    QDirIterator it(QStringLiteral(":/Resources"), {QStringLiteral("*@2x.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

void TestSharpPixmap::doubledPicturesPairUp()
{
    const QStringList doubled = doubledPictures();
    // The wizard's, the panels' and the quick search's pictures, and the status icon.
    QVERIFY2(doubled.size() >= 20, qPrintable(doubled.join(QLatin1Char(' '))));
    for (const QString& path : doubled) {
        const QString plain = QString(path).replace(QStringLiteral("@2x.png"), QStringLiteral(".png"));
        const QSize one = QImageReader(plain).size();
        QVERIFY2(one.isValid(), qPrintable(plain));
        QCOMPARE(QImageReader(path).size(), one * 2);
    }
}

void TestSharpPixmap::loaderTakesTheDoubledPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    for (const char* picture : {":/Resources/Images/mac/DesktopFolderIcon.png", ":/Resources/Images/mac/AppsFolderIcon.png",
                                ":/Resources/Images/customize.png", ":/Resources/Images/mac/mouse.png",
                                ":/Resources/Images/mac/key48.png"})
        QTest::newRow(picture) << QString::fromLatin1(picture) << 2.0;
    // Without a doubled drawing the picture itself, stretched by the painter.
    QTest::newRow("no doubled drawing") << QStringLiteral(":/Resources/Images/mac/Vorenda16.png") << 1.0;
}

void TestSharpPixmap::loaderTakesTheDoubledPicture()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    const QPixmap plain(path);
    const QPixmap sharp = sharpPixmap(path);
    QCOMPARE(sharp.devicePixelRatio(), ratio);
    // It takes the place of the same size on the screen.
    QCOMPARE(sharp.size() / sharp.devicePixelRatio(), plain.size());
}

// The skin's icons drawn by the program itself are as fine as the screen, and lay out by
// their size on it.
void TestSharpPixmap::canvasHasTheScreensPixels()
{
    QPixmap canvas = sharpCanvas(10, 9);
    QCOMPARE(canvas.size(), QSize(20, 18));
    QCOMPARE(logicalSize(canvas), QSizeF(10, 9));
    QVERIFY(canvas.toImage().pixelColor(19, 17).alpha() == 0);
    {
        // The painter draws in the canvas's own measure: its last pixel is the last two.
        QPainter painter(&canvas);
        painter.fillRect(QRect(9, 8, 1, 1), Qt::black);
    }
    const QImage image = canvas.toImage();
    QCOMPARE(image.pixelColor(18, 16), QColor(Qt::black));
    QCOMPARE(image.pixelColor(19, 17), QColor(Qt::black));
    QCOMPARE(image.pixelColor(17, 15).alpha(), 0);
    QCOMPARE(logicalSize(QPixmap()), QSizeF(0, 0));
}

VORENDA_TEST_MAIN_APP_AFTER(TestSharpPixmap, QApplication, qputenv("QT_SCALE_FACTOR", "2"))
#include "tst_sharppixmap.moc"
