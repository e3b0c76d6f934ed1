/*
 * Checks how the shelf sorts a path into an item kind, how large each kind's picture may be, how
 * VorendaShelf::normalizeSize and normalizeImage fit a picture, and what getThumbnailItem builds.
 * initTestCase writes every sample file once into a temporary folder that all tests share. The
 * files hold a few plain bytes and no real media, so every kind must come from the name and not
 * from the content. storedPicture changes the global SHELF_MAXTHUMBSIZE, and cleanup puts it back
 * after every test so later tests see the usual maximum.
 */
#include "TestEnvironment.h"

#include "ImageFormatTable.h"
#include "MyThumbnailItem.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Item kinds by path, the icon size cap and the two steps that fit every picture an
// item shows; the factory that builds new items.
class TestItemKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void kindOfAPath_data();
    void kindOfAPath();
    void everyFormatTheHelperReadsIsAPicture();
    void iconsAreCapped_data();
    void iconsAreCapped();
    void imageSizeForAnItem_data();
    void imageSizeForAnItem();
    void storedPicture_data();
    void storedPicture();
    void smallPictureStandsOnTheBottomEdge();
    void sliverLiesOnAWhiteGround_data();
    void sliverLiesOnAWhiteGround();
    void newItem_data();
    void newItem();

private:
    // Lives as long as the test object, so the sample files stay until the last test has run.
    QTemporaryDir files;
};

void TestItemKinds::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    // A folder whose name carries a suffix, so its row shows that a folder is an icon whatever its
    // name suggests.
    QDir(files.path()).mkdir(QStringLiteral("folder.d"));
    for (const char* name : {"page.htm", "link.url", "x.ico", "photo.jpg", "song.mp3", "clip.mp4", "notes.txt",
                             "Report.pdf", "drawing.svg", "drawing.svgz", "Photo.JPG", "print.eps"}) {
        QFile file(files.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("content");
    }
    // Only the application entry needs real desktop-entry text; the other files just have to
    // exist.
    QFile entry(files.filePath(QStringLiteral("editor.desktop")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
}

void TestItemKinds::cleanup()
{
    // Restores the maximum that each storedPicture row sets, since other tests here read the same
    // global.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 128;
}

void TestItemKinds::kindOfAPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::newRow("folder") << "folder.d" << int(ThumbIcon);
    // gone.jpg is never created: a path that does not exist falls back to an icon even with an
    // image suffix.
    QTest::newRow("missing path") << "gone.jpg" << int(ThumbIcon);
    QTest::newRow("application entry") << "editor.desktop" << int(ThumbIcon);
    QTest::newRow("web page") << "page.htm" << int(ThumbWebPage);
    QTest::newRow("link file") << "link.url" << int(ThumbWebPage);
    QTest::newRow("icon file is no image") << "x.ico" << int(ThumbIcon);
    QTest::newRow("image") << "photo.jpg" << int(ThumbImage);
    QTest::newRow("drawing") << "drawing.svg" << int(ThumbImage);
    QTest::newRow("compressed drawing") << "drawing.svgz" << int(ThumbImage);
    QTest::newRow("upper-case suffix") << "Photo.JPG" << int(ThumbImage);
    QTest::newRow("PostScript is never read") << "print.eps" << int(ThumbIcon);
    QTest::newRow("video") << "clip.mp4" << int(ThumbVideo);
    QTest::newRow("audio") << "song.mp3" << int(ThumbAudio);
    QTest::newRow("document") << "Report.pdf" << int(ThumbIcon);
}

void TestItemKinds::kindOfAPath()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    VorendaShelf shelf;
    // Each row builds a fresh shelf; the kind is compared as int because the data column holds
    // ints.
    QCOMPARE(int(shelf.getThumbnailType(QFileInfo(files.filePath(name)))), kind);
}

// Whatever the helper reads with no plug-in is a picture on the shelf, icon files aside.
void TestItemKinds::everyFormatTheHelperReadsIsAPicture()
{
    VorendaShelf shelf;
    const QList<QByteArray> names = ImageFormatTable::namesReadWithoutPlugin();
    // The list must at least hold svg, so an empty list cannot pass the loop by doing nothing.
    QVERIFY(names.contains("svg"));
    for (const QByteArray& name : names) {
        // Each file is created empty, so only its suffix can make it a picture; QVERIFY2 names the
        // format that failed.
        const QString path = files.filePath(QStringLiteral("picture.") + QString::fromLatin1(name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const ThumbType expected = name == "ico" ? ThumbIcon : ThumbImage;
        QVERIFY2(shelf.getThumbnailType(QFileInfo(path)) == expected, name.constData());
    }
}

void TestItemKinds::iconsAreCapped_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("size");
    // The first column is the kind as an int, named by each row; with 300 asked for, the icon-like
    // kinds are held to 256 and the others get the full 300.
    QTest::newRow("icon") << 0 << false << 256;
    QTest::newRow("audio") << 5 << false << 256;
    QTest::newRow("unknown kind") << 9 << false << 256;
    // A picture of the item's own lifts the cap, even for audio.
    QTest::newRow("audio with its own picture") << 5 << true << 300;
    QTest::newRow("image") << 1 << false << 300;
    QTest::newRow("photo") << 2 << false << 300;
    QTest::newRow("video") << 3 << false << 300;
    QTest::newRow("web page") << 4 << false << 300;
}

void TestItemKinds::iconsAreCapped()
{
    QFETCH(int, type);
    QFETCH(bool, custom);
    QFETCH(int, size);
    QCOMPARE(VorendaShelf::getThumbnailSize(type, custom, 300), size);
    // isIcon must agree with the cap: it is true for exactly the rows held to 256.
    QCOMPARE(VorendaShelf::isIcon(type, custom), size == 256);
}

void TestItemKinds::imageSizeForAnItem_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("max");
    QTest::addColumn<QSize>("shown");
    // Worked: 400 x 300 into 128 scales both sides by 128 / 400 = 0.32, giving 128 x 96; the tall
    // row is its mirror.
    QTest::newRow("wide") << QSize(400, 300) << 128 << QSize(128, 96);
    QTest::newRow("tall") << QSize(300, 400) << 128 << QSize(96, 128);
    QTest::newRow("never enlarged") << QSize(64, 64) << 128 << QSize(64, 64);
    // Plain fitting would give 12 x 128; the width is held at 32 instead and the height follows by
    // the same factor, 300 * 32 / 30 = 320, so the result may pass the maximum in height.
    QTest::newRow("thin and tall keeps a usable width") << QSize(30, 300) << 128 << QSize(32, 320);
    // 30 * 128 / 300 = 12.8, and the row expects 12.
    QTest::newRow("thin and wide has no lower bound") << QSize(300, 30) << 128 << QSize(128, 12);
    // A side of zero comes back unchanged rather than scaled.
    QTest::newRow("empty picture") << QSize(0, 10) << 128 << QSize(0, 10);
}

void TestItemKinds::imageSizeForAnItem()
{
    QFETCH(QSize, picture);
    QFETCH(int, max);
    QFETCH(QSize, shown);
    QCOMPARE(VorendaShelf::normalizeSize(picture, max), shown);
}

void TestItemKinds::storedPicture_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QSize>("stored");
    // A 16 x 16 picture is not enlarged but set on a 32 x 32 canvas, as
    // smallPictureStandsOnTheBottomEdge checks pixel by pixel.
    QTest::newRow("tiny icon") << QSize(16, 16) << 128 << QSize(32, 32);
    QTest::newRow("thin strip, widened then fitted") << QSize(20, 600) << 128 << QSize(6, 128);
    // Plain fitting of 1 x 256 into 128 would leave half a pixel across; the row expects 16 x 128,
    // and 20 x 600 likewise ends wider than the 4 pixels plain fitting gives.
    QTest::newRow("sliver of a pixel, widened then fitted") << QSize(1, 256) << 128 << QSize(16, 128);
    QTest::newRow("large picture") << QSize(1000, 500) << 128 << QSize(128, 64);
    QTest::newRow("at the maximum") << QSize(128, 128) << 128 << QSize(128, 128);
    QTest::newRow("larger maximum") << QSize(1000, 500) << 256 << QSize(256, 128);
    // A null pixmap gives a null pixmap.
    QTest::newRow("null") << QSize() << 128 << QSize();
}

void TestItemKinds::storedPicture()
{
    QFETCH(QSize, source);
    QFETCH(int, maximum);
    QFETCH(QSize, stored);
    // normalizeImage takes no size argument and reads this global instead; cleanup restores it.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = maximum;
    QPixmap picture;
    // For the null row the pixmap stays default-constructed.
    if (source.isValid()) {
        picture = QPixmap(source);
        picture.fill(Qt::red);
    }
    const QPixmap result = VorendaShelf::normalizeImage(picture);
    // The result is null exactly for the null row; the size is compared only when something was
    // stored.
    QCOMPARE(result.isNull(), !stored.isValid());
    if (stored.isValid())
        QCOMPARE(result.size(), stored);
}

void TestItemKinds::smallPictureStandsOnTheBottomEdge()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    // Converted to ARGB32 so pixel() gives alpha along with colour, whatever format the pixmap
    // held.
    const QImage result = VorendaShelf::normalizeImage(icon).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result.size(), QSize(32, 32));
    // Centred horizontally: columns 8 to 23; on the bottom edge: rows 16 to 31.
    QCOMPARE(QColor(result.pixel(8, 16)), QColor(Qt::red));
    QCOMPARE(QColor(result.pixel(23, 31)), QColor(Qt::red));
    // The pixels left and right of the picture on its bottom row, and the one just above it in the
    // middle column, stay transparent, so the picture was not stretched over the canvas.
    QCOMPARE(qAlpha(result.pixel(7, 31)), 0);
    QCOMPARE(qAlpha(result.pixel(24, 31)), 0);
    QCOMPARE(qAlpha(result.pixel(16, 15)), 0);
}

void TestItemKinds::sliverLiesOnAWhiteGround_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("white");
    // A scroll of 100 x 1,000,000 scaled into a box of 256 keeps a pixel across.
    QTest::newRow("1 x 256") << QSize(1, 256) << true;
    QTest::newRow("256 x 1") << QSize(256, 1) << true;
    QTest::newRow("3 x 100") << QSize(3, 100) << true;
    // With 3 x 100 white and 4 x 100 not, the rows pin the width at which a ground is laid; 2 x 2
    // is small on both sides and stays a transparent icon.
    QTest::newRow("4 x 100, seen as it is") << QSize(4, 100) << false;
    QTest::newRow("2 x 2, a tiny icon") << QSize(2, 2) << false;
}

void TestItemKinds::sliverLiesOnAWhiteGround()
{
    QFETCH(QSize, source);
    QFETCH(bool, white);
    QPixmap sliver(source);
    sliver.fill(Qt::red);
    const QImage result = VorendaShelf::normalizeImage(sliver).toImage().convertToFormat(QImage::Format_ARGB32);
    // The ground's corners: what is seen and clicked beside the sliver.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(result.width() - 1, result.height() - 1)}) {
        const QColor ground = QColor::fromRgba(result.pixel(corner));
        // On failure the message gives the corner's colour as #AARRGGBB.
        QVERIFY2(white ? ground == QColor(Qt::white) : ground.alpha() == 0, qPrintable(ground.name(QColor::HexArgb)));
    }
    // The sliver is still there.
    bool red = false;
    // Scaling may blend the red with its ground, so a pixel counts when its red beats its green by
    // over 40 and its alpha is over 100, not only when it is pure red.
    for (int y = 0; y < result.height() && !red; ++y)
        for (int x = 0; x < result.width() && !red; ++x)
            red = qRed(result.pixel(x, y)) > qGreen(result.pixel(x, y)) + 40 && qAlpha(result.pixel(x, y)) > 100;
    QVERIFY(red);
}

void TestItemKinds::newItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<bool>("wrapAnywhere");
    QTest::addColumn<QSize>("imageSize");
    // An empty name is shown as one space, and a requested size of -1 x -1 passes through as the
    // item's image size.
    QTest::newRow("empty name, picture's own size") << "" << QSize(-1, -1) << " " << true << QSize(-1, -1);
    // A label holding a web address wraps only at word breaks; the other rows wrap anywhere.
    QTest::newRow("web address wraps at words") << "http://example.org/a" << QSize(80, 60) << "http://example.org/a"
                                                << false << QSize(80, 60);
    QTest::newRow("height only keeps the aspect") << "Notes" << QSize(-1, 50) << "Notes" << true << QSize(50, 25);
    QTest::newRow("width only keeps the aspect") << "Notes" << QSize(50, -1) << "Notes" << true << QSize(50, 25);
}

void TestItemKinds::newItem()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QString, shownText);
    QFETCH(bool, wrapAnywhere);
    QFETCH(QSize, imageSize);
    VorendaShelf shelf;
    QPixmap picture(120, 60);
    picture.fill(Qt::blue);
    // The caller owns the item returned; unique_ptr deletes it after the checks. The 7 is the
    // category key read back below.
    std::unique_ptr<MyThumbnailItem> item(shelf.getThumbnailItem(picture, size, text, 7));
    QCOMPARE(item->getText(), shownText);
    QCOMPARE(item->isLabelWrapAnywhere(), wrapAnywhere);
    QCOMPARE(item->getCategoryKey(), 7);
    QVERIFY(item->isLabelShown());
    QVERIFY(item->isClickAnimationEnabled());
    QCOMPARE(item->clickTimeLine()->curveShape(), QTimeLine::EaseInOutCurve);
    QCOMPARE(item->hoverTimeLine()->curveShape(), QTimeLine::EaseOutCurve);
    // The stored image keeps the picture's own 120 x 60 whatever size was asked for; only
    // getImageSize follows the row.
    QCOMPARE(item->getImage().size(), picture.size());
    QCOMPARE(item->getImageSize(), imageSize);
    // The shelf board's thickness is the bottom margin of every item.
    QCOMPARE(item->getMargin(), MarginProperty(10.0, 0.0, VorendaGlobal::SHELF_THICKNESS, 0.0));
    // A fresh item has no target and belongs to no view.
    QCOMPARE(item->properties.target, QString());
    QVERIFY(!item->getView());
}

VORENDA_TEST_MAIN(TestItemKinds)
#include "tst_itemkinds.moc"
