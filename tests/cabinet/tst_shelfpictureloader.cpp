/*
 * Tests how cached cabinet pictures are read: ShelfPictureLoader takes queued paths, decodes them
 * on worker threads after start(), and returns LoadedPicture records from takeReadPictures once
 * isBusy turns false. SharedDecodedPictures is driven directly with decoders that count their
 * calls, so each test can show exactly when a file is decoded and when an earlier image is reused.
 * The last test lowers a global size limit for its own run and puts it back through a scope guard.
 */
#include "TestEnvironment.h"
#include "TestPictures.h"

#include "SharedDecodedPictures.h"
#include "MyThumbnailItem.h"
#include "ShelfPictureLoader.h"
#include "VorendaGlobal.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The cached pictures of a loading cabinet, decoded on worker threads: a name in the
// cache folder that is no regular file (swapped in after the cabinet file was read)
// blocks no worker, so the load ends and the program can quit; a picture larger than
// any the helpers make is not decoded; pictures of the same bytes decode once, and only
// the latest are kept for sharing.
class TestShelfPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void sameBytesDecodeOnce();
    void latestPicturesAreKept();
    void longThinPictureKeepsItsWhiteGround();

private:
    // Maps a bare name into the temporary cache folder, where every test puts its files.
    QString cached(const QString& name) const { return cache.filePath(name); }
    // Saves a gradient PNG of the given size and returns false if saving fails, so callers wrap it
    // in QVERIFY.
    bool writePicture(const QString& name, int width = 48, int height = 32) const
    {
        return TestPictures::gradient(width, height).save(cached(name), "PNG");
    }

    // The folder lives as long as the test object, so files from one data row remain for the next.
    QTemporaryDir cache;
};

void TestShelfPictureLoader::initTestCase()
{
    QVERIFY(cache.isValid());
}

// Each row says how the entry under the item's name is made and whether a non-null picture must
// come back; "largest" is exactly SHELF_THUMBSIZE square, while "larger" exceeds it by one pixel
// in height only.
void TestShelfPictureLoader::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("picture") << "picture" << true;
    QTest::newRow("picture of the largest thumbnail") << "largest" << true;
    QTest::newRow("picture larger than a thumbnail") << "larger" << false;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("link to fifo") << "link to fifo" << false;
    QTest::newRow("link to a device") << "link to a device" << false;
}

void TestShelfPictureLoader::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    const QString name = QStringLiteral("named-by-item.");
    // Both names are removed first because the folder persists between rows, and a leftover fifo
    // or link would make mkfifo or QFile::link fail.
    QFile::remove(cached(name));
    QFile::remove(cached(QStringLiteral("fifo")));
    const int largest = VorendaGlobal::SHELF_THUMBSIZE;
    if (kind == QLatin1String("picture")) {
        QVERIFY(writePicture(name));
    } else if (kind == QLatin1String("largest")) {
        QVERIFY(writePicture(name, largest, largest));
    } else if (kind == QLatin1String("larger")) {
        QVERIFY(writePicture(name, 48, largest + 1));
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo returns 0 on success; opening a FIFO that has no writer blocks the reader, which
        // is the case the loader must not wait on.
        QCOMPARE(::mkfifo(QFile::encodeName(cached(name)).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(cached(QStringLiteral("fifo"))).constData(), 0600), 0);
        QVERIFY(QFile::link(cached(QStringLiteral("fifo")), cached(name)));
    } else {
        // /dev/zero is a character device with no end, so reading it through the link would never
        // finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), cached(name)));
    }
    // A plain picture queued after the odd entry shows that the loader still reads what follows
    // it.
    QVERIFY(writePicture(QStringLiteral("beside."), 64, 40));

    {
        ShelfPictureLoader loader;
        // A null item is accepted here, since these checks only look at paths and pictures.
        loader.enqueue(nullptr, cached(name));
        loader.enqueue(nullptr, cached(QStringLiteral("beside.")));
        loader.start();
        // A worker stuck on the entry would keep isBusy true, so this fails after the default
        // timeout.
        QTRY_VERIFY(!loader.isBusy());
        QHash<QString, QPixmap> pictures;
        for (const LoadedPicture& loaded : loader.takeReadPictures())
            pictures.insert(QFileInfo(loaded.path).fileName(), loaded.picture);
        // Both paths come back even when one could not be read; an unread one carries a null
        // pixmap, which the next comparison checks against the row.
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.value(name).isNull(), !read);
        QVERIFY(!pictures.value(QStringLiteral("beside.")).isNull());
    } // the loader waits for its workers as it goes, as the program's end does
}

// "one." and "same." hold identical bytes, so the second call returns the first image: the decode
// count stays 1 and the cache keys match.
void TestShelfPictureLoader::sameBytesDecodeOnce()
{
    QVERIFY(writePicture(QStringLiteral("one.")));
    QVERIFY(QFile::copy(cached(QStringLiteral("one.")), cached(QStringLiteral("same."))));
    // Above the compared size, each file decodes on its own.
    QFile large(cached(QStringLiteral("large.")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // The file is one byte longer than comparedSize and is no picture, so decoders returning a
    // fixed 1x1 image are used for it.
    QVERIFY(large.write(QByteArray(int(SharedDecodedPictures::comparedSize) + 1, 'x')) > 0);
    large.close();

    SharedDecodedPictures shared;
    int decoded = 0;
    const SharedDecodedPictures::Decoder decode = [&decoded](QIODevice* file) {
        ++decoded;
        return ShelfPictureLoader::read(file);
    };
    const QImage one = shared.decode(cached(QStringLiteral("one.")), decode);
    const QImage same = shared.decode(cached(QStringLiteral("same.")), decode);
    QVERIFY(!one.isNull());
    QCOMPARE(decoded, 1);
    QCOMPARE(same.cacheKey(), one.cacheKey());

    const SharedDecodedPictures::Decoder anything = [&decoded](QIODevice*) {
        ++decoded;
        return QImage(1, 1, QImage::Format_RGB32);
    };
    shared.decode(cached(QStringLiteral("large.")), anything);
    shared.decode(cached(QStringLiteral("large.")), anything);
    // The count goes from 1 to 3: each of the two calls on "large." decodes again.
    QCOMPARE(decoded, 3);
}

void TestShelfPictureLoader::latestPicturesAreKept()
{
    // 65 files of different bytes: the first goes when the 65th comes, the latest stays.
    constexpr int files = 65;
    // Each file holds its own index as text, so no two files share their bytes.
    for (int i = 0; i < files; ++i) {
        QFile file(cached(QStringLiteral("kept%1.").arg(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(i));
    }
    SharedDecodedPictures shared;
    int decoded = 0;
    const SharedDecodedPictures::Decoder decode = [&decoded](QIODevice*) {
        ++decoded;
        return QImage(1, 1, QImage::Format_RGB32);
    };
    for (int i = 0; i < files; ++i)
        shared.decode(cached(QStringLiteral("kept%1.").arg(i)), decode);
    QCOMPARE(decoded, files);
    // Asking for the newest file again costs no decode, while "kept0." then needs one more,
    // bringing the count to 66.
    shared.decode(cached(QStringLiteral("kept%1.").arg(files - 1)), decode);
    QCOMPARE(decoded, files);
    shared.decode(cached(QStringLiteral("kept0.")), decode);
    QCOMPARE(decoded, files + 1);
}

void TestShelfPictureLoader::longThinPictureKeepsItsWhiteGround()
{
    const int largest = VorendaGlobal::SHELF_MAXTHUMBSIZE;
    // At 128 the 256x2 banner is wider than the limit, so the loader has to fit it; the guard
    // restores the global even when a QCOMPARE returns early.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 128;
    const auto restore = qScopeGuard([largest] { VorendaGlobal::SHELF_MAXTHUMBSIZE = largest; });
    QImage banner(256, 2, QImage::Format_RGB32);
    banner.fill(Qt::red);
    QVERIFY(banner.save(cached(QStringLiteral("banner.")), "PNG"));
    ShelfPictureLoader loader;
    MyThumbnailItem item;
    loader.enqueue(&item, cached(QStringLiteral("banner.")));
    loader.start();
    QTRY_VERIFY(!loader.isBusy());
    const QList<LoadedPicture> loaded = loader.takeReadPictures();
    QCOMPARE(loaded.size(), 1);
    // Fitted once: a second fitting would set the fitted banner on a transparent ground.
    const QImage kept = loaded.first().picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!kept.isNull());
    // The two opposite corners lie outside the thin red strip, so they show the ground the banner
    // was set on.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(kept.width() - 1, kept.height() - 1)})
        QCOMPARE(QColor::fromRgba(kept.pixel(corner)), QColor(Qt::white));
}

VORENDA_TEST_MAIN(TestShelfPictureLoader)
#include "tst_shelfpictureloader.moc"
