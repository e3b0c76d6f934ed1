#include "PictureFormats.h"
#include "TestEnvironment.h"
#include "TestPictures.h"

#include "PictureHeaders.h"

#include <QBuffer>

// What the header walkers read where the end-to-end tests cannot steer the file: which
// item of a HEIF container is the picture and how it is turned, and how much PNG text
// is too much, stored or compressed, before or after the picture's data.
class TestPictureHeaders : public QObject
{
    Q_OBJECT

private slots:
    void heifSizeIsThePrimaryItems_data();
    void heifSizeIsThePrimaryItems();
    void pngTextIsBounded_data();
    void pngTextIsBounded();
    void cameraSensorIsCounted_data();
    void cameraSensorIsCounted();

private:
    static PictureHeaders::Measure read(QByteArray file, const QByteArray& format)
    {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        return PictureHeaders::read(&buffer, format);
    }
};

namespace {

QByteArray big32(quint32 value)
{
    QByteArray bytes;
    PictureFormats::appendBig32(bytes, value);
    return bytes;
}

QByteArray box(const QByteArray& type, const QByteArray& body)
{
    return big32(quint32(8 + body.size())) + type + body;
}

// A box whose size is given in 64 bits.
QByteArray wideBox(const QByteArray& type, const QByteArray& body)
{
    return big32(1) + type + big32(0) + big32(quint32(16 + body.size())) + body;
}

QByteArray fullBox(const QByteArray& type, int version, int flags, const QByteArray& body)
{
    return box(type, char(version) + big32(quint32(flags)).mid(1) + body);
}

QByteArray sizeProperty(int width, int height)
{
    return fullBox("ispe", 0, 0, big32(quint32(width)) + big32(quint32(height)));
}

struct Heif
{
    int primary = 1;     // 0: no pitm
    int turn = 0;        // quarters anticlockwise, on the primary item
    bool wideIndexes = false;
    bool wideMeta = false;
};

// Two items, 1 of 4000 x 3000 and 2 of 64 x 48, each with its size property.
QByteArray heif(const Heif& shape)
{
    const QByteArray properties =
        sizeProperty(4000, 3000) + sizeProperty(64, 48) + box("irot", QByteArray(1, char(shape.turn)));
    auto index = [&shape](int value) {
        return shape.wideIndexes ? QByteArray(1, '\x80') + char(value) : QByteArray(1, char(0x80 | value));
    };
    QByteArray associations = big32(2);
    associations += QByteArray("\x00\x01", 2) + char(2) + index(1) + index(3);
    associations += QByteArray("\x00\x02", 2) + char(1) + index(2);
    const QByteArray primary =
        shape.primary ? fullBox("pitm", 0, 0, QByteArray(1, '\0') + char(shape.primary)) : QByteArray();
    const QByteArray handler = fullBox("hdlr", 0, 0, QByteArray(8, '\0') + "pict" + QByteArray(13, '\0'));
    const QByteArray metaBody = QByteArray(4, '\0') + handler + primary
        + box("iprp", box("ipco", properties) + fullBox("ipma", 0, shape.wideIndexes ? 1 : 0, associations));
    return box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16)) + (shape.wideMeta ? wideBox : box)("meta", metaBody)
        + box("mdat", QByteArray(16, '\0'));
}

QByteArray pngWith(const QByteArray& chunks, bool afterData = false)
{
    const QByteArray png = PictureFormats::written(TestPictures::gradient(10, 10), "png");
    if (!afterData)
        return TestPictures::withPngChunks(png, chunks);
    const int end = png.size() - 12; // the IEND chunk
    return png.left(end) + chunks + png.mid(end);
}

QByteArray compressedText(const QByteArray& type, int bytes)
{
    const QByteArray deflated = qCompress(QByteArray(bytes, 't'), 9).mid(4);
    if (type == "zTXt")
        return TestPictures::pngChunk(type, QByteArray("Comment\0\0", 9) + deflated);
    return TestPictures::pngChunk(type, QByteArray("Comment\0\1\0en\0Note\0", 18) + deflated);
}

} // namespace

void TestPictureHeaders::heifSizeIsThePrimaryItems_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size");

    QTest::newRow("first item primary") << heif({}) << QSize(4000, 3000);
    Heif second;
    second.primary = 2;
    QTest::newRow("second item primary") << heif(second) << QSize(64, 48);
    // The decoder turns the picture: the size is the turned one.
    for (int turn = 1; turn <= 3; ++turn) {
        Heif turned;
        turned.turn = turn;
        QTest::addRow("turned %d quarters", turn)
            << heif(turned) << (turn == 2 ? QSize(4000, 3000) : QSize(3000, 4000));
    }
    Heif wide;
    wide.wideIndexes = true;
    wide.wideMeta = true;
    QTest::newRow("16-bit property indexes, 64-bit box size") << heif(wide) << QSize(4000, 3000);
    Heif none;
    none.primary = 0;
    QTest::newRow("no primary item") << heif(none) << QSize();
    Heif unknown;
    unknown.primary = 7;
    QTest::newRow("primary item without properties") << heif(unknown) << QSize();
    QByteArray cut = heif({});
    cut.chop(40);
    QTest::newRow("meta box past the end") << cut.left(cut.indexOf("iprp")) << QSize();
}

void TestPictureHeaders::heifSizeIsThePrimaryItems()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);

    const PictureHeaders::Measure measure = read(file, "heic");
    QCOMPARE(measure.size, size);
    // Without a size in the container the picture could be measured only by decoding.
    QCOMPARE(measure.unmeasured, !size.isValid());
    QCOMPARE(measure.refusal, QString());
}

void TestPictureHeaders::pngTextIsBounded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("refused");

    const int most = int(PictureHeaders::mostTextBytes);
    QTest::newRow("ten compressed texts within the bound")
        << pngWith(compressedText("zTXt", most / 20).repeated(10)) << false;
    QTest::newRow("one compressed text beyond") << pngWith(compressedText("zTXt", most + 1024)) << true;
    QTest::newRow("international compressed text beyond") << pngWith(compressedText("iTXt", most + 1024)) << true;
    QTest::newRow("stored text beyond")
        << pngWith(TestPictures::pngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(most + 1024, 's'))) << true;
    QTest::newRow("compressed text beyond, after the data")
        << pngWith(compressedText("zTXt", most + 1024), true) << true;
    QTest::newRow("damaged compressed text")
        << pngWith(TestPictures::pngChunk("zTXt", QByteArray("Comment\0\0", 9) + QByteArray(4096, '\xff'))) << false;
}

void TestPictureHeaders::pngTextIsBounded()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, refused);

    const PictureHeaders::Measure measure = read(file, "png");
    QCOMPARE(!measure.refusal.isEmpty(), refused);
    // The image reader measures a PNG.
    QVERIFY(!measure.size.isValid() && !measure.unmeasured);
}

namespace {

// A big-endian TIFF directory of a 4000 x 3000 colour filter array sensor, its
// photometric interpretation and samples per pixel stored as SHORT (3) or LONG (4).
QByteArray bigEndianSensor(quint16 fieldType)
{
    QByteArray tiff("MM\0*", 4);
    tiff += big32(8);
    const auto entry = [&tiff](quint16 tag, quint16 type, quint32 value) {
        tiff.append(char(tag >> 8)).append(char(tag & 0xFF));
        tiff.append(char(type >> 8)).append(char(type & 0xFF));
        tiff += big32(1);
        tiff += type == 3 ? big32(value << 16) : big32(value);
    };
    tiff.append('\0').append('\4');
    entry(256, 4, 4000);
    entry(257, 4, 3000);
    entry(262, fieldType, 32803);
    entry(277, fieldType, 1);
    return tiff + big32(0);
}

} // namespace

void TestPictureHeaders::cameraSensorIsCounted_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("fields as SHORT") << bigEndianSensor(3);
    QTest::newRow("fields as LONG") << bigEndianSensor(4);
}

void TestPictureHeaders::cameraSensorIsCounted()
{
    QFETCH(QByteArray, file);

    // Two bytes a sample of the sensor, however the fields are stored.
    QCOMPARE(read(file, "raw").heldBytes, qint64(4000) * 3000 * 2);
}

VORENDA_TEST_MAIN(TestPictureHeaders)
#include "tst_pictureheaders.moc"
