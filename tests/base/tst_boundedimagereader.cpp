#include "HostileImages.h"
#include "PictureFormats.h"
#include "TestEnvironment.h"
#include "TestPictures.h"

#include "BoundedImageReader.h"
#include "StreamLimits.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>

#include <sys/stat.h>

using namespace HostileImages;

// The one reader every decoded picture goes through, over pictures that cost far more
// than their bytes and over files that are no pictures at all: each is refused or
// read without a crash, without waiting, and without more memory than the cap.
class TestBoundedImageReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileInputs_data();
    void hostileInputs();
    void decodesAtReducedSize();
    void streamFormatIsTakenAsGiven();
    void fileFormatIsFoundByContent_data();
    void fileFormatIsFoundByContent();
    void cameraRawIsDevelopedAtHalfSize();
    void headersTellTheSize_data();
    void headersTellTheSize();
    void decodesToMeasureOnlyWhenAllowed();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    bool writePicture(const QString& name, const QImage& image, const char* format, bool progressive = false);

    QTemporaryDir dir;
};

bool TestBoundedImageReader::writePicture(const QString& name, const QImage& image, const char* format,
                                          bool progressive)
{
    QImageWriter writer(path(name), format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image);
}

void TestBoundedImageReader::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(write(path(QStringLiteral("grey60000.jpg")), jpeg(60000, 60000, 1, Progressive)));
    QVERIFY(write(path(QStringLiteral("colour30000.jpg")), jpeg(30000, 30000, 3, Progressive)));
    QVERIFY(write(path(QStringLiteral("cmyk20000.jpg")), jpeg(20000, 20000, 4, Progressive)));
    QVERIFY(write(path(QStringLiteral("grey16000.jpg")), jpeg(16000, 16000, 1, Progressive)));
    QVERIFY(write(path(QStringLiteral("multiscan20000.jpg")), jpeg(20000, 20000, 3, MultiScan)));
    QVERIFY(write(path(QStringLiteral("sequential20000.jpg")), jpeg(20000, 20000, 3, Sequential)));
    QVERIFY(write(path(QStringLiteral("progressive2000.jpg")), jpeg(2000, 2000, 3, Progressive)));
    // A sequential frame behind thousands of comments: past the headers the reader
    // looks through, its layout is unknown and taken at its worst.
    QByteArray commented = jpeg(16000, 16000, 1, Sequential);
    QByteArray comment("\xFF\xFE\x00\x02", 4);
    QVERIFY(write(path(QStringLiteral("commented16000.jpg")), commented.insert(2, comment.repeated(5000))));

    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(qRgb(30, 90, 200));
    QVERIFY(writePicture(QStringLiteral("progressive.jpg"), photo, "jpeg", true));
    QVERIFY(writePicture(QStringLiteral("photo.png"), photo, "png"));

    // A BMP whose header claims 16000 x 16000 pixels of 32 bits.
    QByteArray bmp("BM");
    const auto little = [&bmp](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.append(char((value >> (8 * i)) & 0xFF));
    };
    little(54 + 16, 4);
    little(0, 4);
    little(54, 4);
    little(40, 4);
    little(16000, 4);
    little(16000, 4);
    little(1, 2);
    little(32, 2);
    little(0, 4);
    little(16, 4);
    little(2835, 4);
    little(2835, 4);
    little(0, 4);
    little(0, 4);
    bmp.append(QByteArray(16, '\x7F'));
    QVERIFY(write(path(QStringLiteral("huge.bmp")), bmp));

    QVERIFY(write(path(QStringLiteral("huge.svg")),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'>"
                  "<rect width='100000' height='100000' fill='red'/></svg>"));
    QVERIFY(write(path(QStringLiteral("empty.png")), QByteArray()));
    QVERIFY(write(path(QStringLiteral("noise.jpg")), QByteArray("\xFF\xD8\xFF\xE0 not a picture at all", 26)));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    QVERIFY(QFile::link(path(QStringLiteral("fifo.png")), path(QStringLiteral("fifo-link.png"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));

    // PostScript under a picture's name: its reader would run it.
    QFile postScript(path(QStringLiteral("figure.png")));
    QVERIFY(postScript.open(QIODevice::WriteOnly));
    postScript.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 64 48\nnewpath 0 0 moveto 64 48 lineto stroke\n");
    postScript.close();
    QCOMPARE(QImageReader(postScript.fileName()).format(), QByteArray("eps"));
    // HEIF is measured from its container: a large file is read, one whose container
    // states a huge picture is not.
    QVERIFY(writePicture(QStringLiteral("small.heic"), QImage(64, 48, QImage::Format_RGB32), "heic"));
    QFile heif(path(QStringLiteral("small.heic")));
    QVERIFY(heif.open(QIODevice::ReadOnly));
    const QByteArray smallHeif = heif.readAll();
    // Ten megabytes of padding in a box of its own, as a photo's large coded data.
    QByteArray padding(10 * 1024 * 1024, '\0');
    qToBigEndian<quint32>(quint32(padding.size()), padding.data());
    padding.replace(4, 4, "free");
    QVERIFY(write(path(QStringLiteral("large.heic")), smallHeif + padding));
    QVERIFY(write(path(QStringLiteral("huge.heic")), withHeifSize(smallHeif, QSize(16384, 16384))));
    // Icons whose directory says 16 or 256 pixels over a PNG of 16000 x 16000.
    const QByteArray hugePng = TestPictures::oversizedPng(16000, 16000);
    QVERIFY(write(path(QStringLiteral("huge.ico")), PictureFormats::icon(hugePng, 0)));
    QVERIFY(write(path(QStringLiteral("huge.cur")), PictureFormats::icon(hugePng, 16, 2)));
    QVERIFY(write(path(QStringLiteral("huge.ani")),
                  PictureFormats::animatedCursor(PictureFormats::icon(hugePng, 16), QSize(16, 16))));
    // 50 text chunks of 40 MB each, in 2 MB.
    const QByteArray textBomb = textBombPng(50, 40 * 1024 * 1024);
    QVERIFY(write(path(QStringLiteral("text.png")), textBomb));
    // The same text in a small picture that other files hold.
    using PictureFormats::icon;
    QVERIFY(write(path(QStringLiteral("text.ico")), icon(textBomb, 16)));
    QVERIFY(write(path(QStringLiteral("text.ani")), PictureFormats::animatedCursor(icon(textBomb, 16), QSize(16, 16))));
    QVERIFY(write(path(QStringLiteral("text.icns")), PictureFormats::appleIcon(textBomb)));
    QVERIFY(write(path(QStringLiteral("text.ora")),
                  PictureFormats::zip({{"mimetype", "image/openraster"}, {"mergedimage.png", textBomb}})));
    // The text behind 2^20 empty chunks of a private type, in 12 MB: past as many
    // chunks as are walked, its text would go uncounted.
    QVERIFY(write(path(QStringLiteral("chunks.png")),
                  TestPictures::withPngChunks(textBomb, TestPictures::pngChunk("prVt", QByteArray()).repeated(1 << 20))));
    QVERIFY(write(path(QStringLiteral("huge.ras")), sunRasterStating(0x7FFFFFFF)));
    QVERIFY(write(path(QStringLiteral("animated.webp")), animatedWebp(7000, 2)));
    QVERIFY(write(path(QStringLiteral("layer.xcf")), xcfWithLayer(QSize(64, 64), QSize(16000, 16000))));
    // Camera RAW whose active area is 64 x 64 over a larger sensor. The reader takes the
    // file in whole to measure it: the larger one is refused by its length alone.
    QVERIFY(TestPictures::writeDng(path(QStringLiteral("sensor.dng")), 9000, 9000, QRect(0, 0, 64, 64)));
    QVERIFY(TestPictures::writeDng(path(QStringLiteral("huge-sensor.dng")), 22000, 18000, QRect(0, 0, 64, 64)));
    // A WebP whose lossless header claims 16000 x 16000 pixels over a few bytes.
    const quint32 dimensions = quint32(16000 - 1) | quint32(16000 - 1) << 14;
    QByteArray webp("RIFF\0\0\0\0WEBPVP8L\x0d\0\0\0\x2f", 21);
    for (int shift = 0; shift < 32; shift += 8)
        webp.append(char((dimensions >> shift) & 0xff));
    webp.append(QByteArray(8, '\0'));
    webp[4] = char(webp.size() - 8);
    QVERIFY(write(path(QStringLiteral("huge.webp")), webp));
    QCOMPARE(QImageReader(path(QStringLiteral("huge.webp"))).size(), QSize(16000, 16000));
}

void TestBoundedImageReader::hostileInputs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<QString>("error");

    const QSize thumbnail(256, 256);
    const QSize none;
    const QString tooLarge = QStringLiteral("too much memory");
    // Progressive and multi-scan frames cost their whole coefficient buffer, however
    // small the picture asked for.
    QTest::newRow("progressive grey 60000") << "grey60000.jpg" << thumbnail << QSize() << tooLarge;
    QTest::newRow("progressive colour 30000") << "colour30000.jpg" << thumbnail << QSize() << tooLarge;
    QTest::newRow("progressive cmyk 20000") << "cmyk20000.jpg" << thumbnail << QSize() << tooLarge;
    QTest::newRow("progressive grey 16000") << "grey16000.jpg" << thumbnail << QSize() << tooLarge;
    QTest::newRow("multi-scan colour 20000") << "multiscan20000.jpg" << thumbnail << QSize() << tooLarge;
    QTest::newRow("headers too long to read") << "commented16000.jpg" << thumbnail << QSize() << tooLarge;
    // Decoded row by row at an eighth of its size, a sequential frame is within bounds.
    QTest::newRow("sequential colour 20000") << "sequential20000.jpg" << thumbnail << QSize(256, 256) << QString();
    QTest::newRow("progressive colour 2000") << "progressive2000.jpg" << thumbnail << QSize(256, 256) << QString();
    QTest::newRow("progressive photo") << "progressive.jpg" << none << QSize(640, 480) << QString();
    QTest::newRow("png at its size") << "photo.png" << none << QSize(640, 480) << QString();
    QTest::newRow("png fitted") << "photo.png" << QSize(64, 64) << QSize(64, 48) << QString();
    QTest::newRow("bmp of 16000") << "huge.bmp" << thumbnail << QSize() << tooLarge;
    QTest::newRow("svg of 100000 at its size") << "huge.svg" << none << QSize() << tooLarge;
    QTest::newRow("svg of 100000 fitted") << "huge.svg" << thumbnail << QSize(256, 256) << QString();
    QTest::newRow("webp of 16000") << "huge.webp" << thumbnail << QSize() << tooLarge;
    QTest::newRow("small heif") << "small.heic" << thumbnail << QSize(64, 48) << QString();
    QTest::newRow("heif of 10 MB") << "large.heic" << thumbnail << QSize(64, 48) << QString();
    QTest::newRow("heif stating 16384") << "huge.heic" << thumbnail << QSize() << tooLarge;
    QTest::newRow("ico holding a png of 16000") << "huge.ico" << thumbnail << QSize() << tooLarge;
    QTest::newRow("cur holding a png of 16000") << "huge.cur" << thumbnail << QSize() << tooLarge;
    QTest::newRow("ani holding a png of 16000") << "huge.ani" << thumbnail << QSize() << tooLarge;
    QTest::newRow("ras of 2^31 - 1 a side") << "huge.ras" << thumbnail << QSize() << tooLarge;
    QTest::newRow("ico holding a png of 2 GB of text") << "text.ico" << thumbnail << QSize() << "text chunks";
    QTest::newRow("ani holding a png of 2 GB of text") << "text.ani" << thumbnail << QSize() << "text chunks";
    QTest::newRow("icns holding a png of 2 GB of text") << "text.icns" << thumbnail << QSize() << "text chunks";
    QTest::newRow("ora holding a png of 2 GB of text") << "text.ora" << thumbnail << QSize() << "text chunks";
    QTest::newRow("png of 2 GB of text past 2^20 chunks") << "chunks.png" << thumbnail << QSize() << "more than 1048576 chunks";
    QTest::newRow("png of 2 GB of text") << "text.png" << thumbnail << QSize() << "text chunks";
    QTest::newRow("animated webp of 7000") << "animated.webp" << thumbnail << QSize() << tooLarge;
    QTest::newRow("xcf layer of 16000") << "layer.xcf" << thumbnail << QSize() << tooLarge;
    QTest::newRow("dng sensor of 9000") << "sensor.dng" << thumbnail << QSize() << tooLarge;
    QTest::newRow("dng of 800 MB") << "huge-sensor.dng" << thumbnail << QSize() << "too large for its reader";
    QTest::newRow("postscript named as a png") << "figure.png" << thumbnail << QSize() << "PostScript is not read";
    QTest::newRow("empty file") << "empty.png" << thumbnail << QSize() << "no picture size";
    QTest::newRow("noise") << "noise.jpg" << thumbnail << QSize() << "no picture size";
    QTest::newRow("missing") << "missing.png" << thumbnail << QSize() << "cannot open";
    QTest::newRow("fifo") << "fifo.png" << thumbnail << QSize() << "not a regular file";
    QTest::newRow("link to fifo") << "fifo-link.png" << thumbnail << QSize() << "not a regular file";
    QTest::newRow("folder") << "folder.png" << thumbnail << QSize() << "not a regular file";
    QTest::newRow("device") << "/dev/zero" << thumbnail << QSize() << "not a regular file";
}

void TestBoundedImageReader::hostileInputs()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    QFETCH(QSize, decoded);
    QFETCH(QString, error);

    const QString name = QDir::isAbsolutePath(file) ? file : path(file);
    const qint64 peakBefore = peakResidentBytes();
    BoundedImageReader reader(name);
    const QImage image = box.isValid() ? reader.readFitting(box) : reader.read();
    if (decoded.isEmpty())
        QVERIFY(image.isNull());
    else
        QCOMPARE(image.size(), decoded);
    if (error.isEmpty())
        QVERIFY2(reader.errorString().isEmpty(), qPrintable(reader.errorString()));
    else
        QVERIFY2(reader.errorString().contains(error), qPrintable(reader.errorString()));
    // The cap, the picture and what the sanitizer keeps aside.
    QVERIFY2(peakResidentBytes() - peakBefore < MaxDecodedImageBytes + 64 * 1024 * 1024,
             qPrintable(QStringLiteral("%1 MB more at the peak").arg((peakResidentBytes() - peakBefore) >> 20)));
}

void TestBoundedImageReader::decodesAtReducedSize()
{
    // A progressive picture of 4000 x 3000 decodes within bounds: its coefficients
    // (72 MB) and an output an eighth of its size.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(qRgb(200, 120, 40));
    QVERIFY(writePicture(QStringLiteral("big-progressive.jpg"), photo, "jpeg", true));
    photo = QImage();
    BoundedImageReader reader(path(QStringLiteral("big-progressive.jpg")));
    QVERIFY(reader.measure());
    QCOMPARE(reader.sourceSize(), QSize(4000, 3000));
    QVERIFY(reader.decodeBytes(QSize(256, 192)) < MaxDecodedImageBytes);
    // Asked for at its own size it would need its coefficients and 48 MB of pixels.
    QVERIFY(reader.decodeBytes(QSize(4000, 3000)) > 4000LL * 3000 * 4);
    const QImage thumbnail = reader.readFitting(QSize(256, 256));
    QCOMPARE(thumbnail.size(), QSize(256, 192));
    QVERIFY(qAbs(QColor(thumbnail.pixel(100, 100)).red() - 200) < 8);
}

void TestBoundedImageReader::streamFormatIsTakenAsGiven()
{
    // A stream names its format: a JPEG where a PNG belongs is no picture.
    QByteArray bytes = jpeg(64, 64, 1, Sequential);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BoundedImageReader asPng(&buffer, "png");
    QVERIFY(asPng.read().isNull());
    QVERIFY(buffer.seek(0));
    BoundedImageReader asJpeg(&buffer, "jpeg");
    QCOMPARE(asJpeg.read().size(), QSize(64, 64));
}

void TestBoundedImageReader::fileFormatIsFoundByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("readWhole");
    // The reader goes by the name's suffix first; a file named for another format is
    // still read as what it holds, also a JPEG read whole.
    QTest::newRow("jpeg") << "photo.jpg" << QByteArray("jpeg") << false;
    QTest::newRow("jpeg read whole") << "whole.jpg" << QByteArray("jpeg") << true;
    QTest::newRow("png named jpg") << "png.jpg" << QByteArray("png") << true;
    QTest::newRow("jpeg named png") << "jpeg.png" << QByteArray("jpeg") << true;
    QTest::newRow("jpeg named gif") << "jpeg.gif" << QByteArray("jpeg") << false;
}

void TestBoundedImageReader::fileFormatIsFoundByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(bool, readWhole);

    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(qRgb(30, 160, 220));
    QVERIFY(writePicture(name, picture, format.constData()));
    BoundedImageReader reader(path(name));
    reader.setReadWholeJpeg(readWhole);
    QVERIFY(reader.measure());
    QCOMPARE(reader.sourceSize(), QSize(800, 600));
    const QImage thumbnail = reader.readFitting(QSize(100, 100));
    QCOMPARE(thumbnail.size(), QSize(100, 75));
    QVERIFY(qAbs(QColor(thumbnail.pixel(50, 40)).blue() - 220) < 8);
}

void TestBoundedImageReader::cameraRawIsDevelopedAtHalfSize()
{
    // A 12 megapixel RAW costs some 24 bytes a pixel developed at its size, too much; at
    // half its size, enough for any thumbnail, a third of that.
    QVERIFY(TestPictures::writeDng(path(QStringLiteral("camera.dng")), 4000, 3000));
    const qint64 peakBefore = peakResidentBytes();
    BoundedImageReader reader(path(QStringLiteral("camera.dng")));
    QVERIFY(reader.measure());
    QCOMPARE(reader.sourceSize(), QSize(4000, 3000));
    QVERIFY(reader.decodeBytes(QSize(4000, 3000)) > MaxDecodedImageBytes);
    QVERIFY(reader.decodeBytes(QSize(256, 192)) < MaxDecodedImageBytes / 2);
    QCOMPARE(reader.readFitting(QSize(256, 256)).size(), QSize(256, 192));
    QVERIFY2(peakResidentBytes() - peakBefore < MaxDecodedImageBytes / 2 + 64 * 1024 * 1024,
             qPrintable(QStringLiteral("%1 MB more at the peak").arg((peakResidentBytes() - peakBefore) >> 20)));
}

void TestBoundedImageReader::headersTellTheSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size");

    // Formats whose image plug-ins tell no size before decoding, and icons whose
    // directory tells another than their picture's.
    const QImage picture = TestPictures::gradient(120, 90);
    using namespace PictureFormats;
    QTest::newRow("TGA") << "p.tga" << written(picture, "tga") << QSize(120, 90);
    QTest::newRow("PCX") << "p.pcx" << written(picture, "pcx") << QSize(120, 90);
    QTest::newRow("SGI") << "p.rgb" << written(picture, "rgb") << QSize(120, 90);
    QTest::newRow("Sun raster") << "p.ras" << sunRaster(picture) << QSize(120, 90);
    QTest::newRow("Radiance") << "p.hdr" << radiance(picture) << QSize(120, 90);
    QTest::newRow("OpenEXR") << "p.exr" << openExr(picture) << QSize(120, 90);
    QTest::newRow("ICNS") << "p.icns" << written(picture.scaled(128, 128), "icns") << QSize(128, 128);
    QTest::newRow("MNG") << "p.mng" << mng(picture) << QSize(120, 90);
    QTest::newRow("OpenRaster") << "p.ora" << openRaster(picture) << QSize(120, 90);
    QTest::newRow("Krita") << "p.kra" << krita(picture) << QSize(120, 90);
    const QByteArray png = written(picture, "png");
    QTest::newRow("ICO holding a PNG") << "p.ico" << icon(png, 16) << QSize(120, 90);
    QTest::newRow("CUR holding a PNG") << "p.cur" << icon(png, 0, 2) << QSize(120, 90);
    QTest::newRow("ICO holding a BMP") << "b.ico" << written(picture.scaled(48, 32), "ico") << QSize(48, 32);
    QTest::newRow("ANI") << "p.ani" << animatedCursor(icon(png, 16), QSize(16, 16)) << QSize(120, 90);
    // HEIF measured from its container, which its plug-in would decode to tell; formats
    // whose plug-ins read the size from their headers.
    QTest::newRow("HEIC") << "p.heic" << written(picture, "heic") << QSize(120, 90);
    QTest::newRow("WebP") << "p.webp" << written(picture, "webp") << QSize(120, 90);
    QTest::newRow("TIFF") << "p.tif" << written(picture, "tiff") << QSize(120, 90);
    QTest::newRow("AVIF") << "p.avif" << written(picture, "avif") << QSize(120, 90);
    QTest::newRow("JPEG XL") << "p.jxl" << written(picture, "jxl") << QSize(120, 90);
}

void TestBoundedImageReader::headersTellTheSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);

    QVERIFY(!file.isEmpty());
    QVERIFY(write(path(name), file));
    BoundedImageReader reader(path(name));
    QVERIFY2(reader.measure(), qPrintable(reader.errorString()));
    QCOMPARE(reader.sourceSize(), size);
    const QImage thumbnail = reader.readFitting(QSize(32, 32));
    QVERIFY2(!thumbnail.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(thumbnail.size(), size.scaled(32, 32, Qt::KeepAspectRatio));
}

void TestBoundedImageReader::decodesToMeasureOnlyWhenAllowed()
{
    // A Radiance picture whose header runs longer than the header reader looks can be
    // measured only by decoding it: refused, unless the process is bounded on its own.
    QByteArray radiance = PictureFormats::radiance(TestPictures::gradient(64, 48));
    radiance.insert(radiance.indexOf('\n') + 1, QByteArray("# a long history of edits\n").repeated(1000));
    QVERIFY(write(path(QStringLiteral("unstated.hdr")), radiance));

    BoundedImageReader refusing(path(QStringLiteral("unstated.hdr")));
    QVERIFY(!refusing.decodesToMeasure());
    QVERIFY(!refusing.measure());
    QVERIFY2(refusing.errorString().contains(QStringLiteral("not decoded to learn it")),
             qPrintable(refusing.errorString()));

    BoundedImageReader decoding(path(QStringLiteral("unstated.hdr")));
    decoding.setDecodeToMeasure(true);
    QVERIFY(decoding.decodesToMeasure());
    QVERIFY2(decoding.measure(), qPrintable(decoding.errorString()));
    QCOMPARE(decoding.sourceSize(), QSize(64, 48));
    QCOMPARE(decoding.readFitting(QSize(32, 32)).size(), QSize(32, 24));
}

VORENDA_TEST_MAIN(TestBoundedImageReader)
#include "tst_boundedimagereader.moc"
