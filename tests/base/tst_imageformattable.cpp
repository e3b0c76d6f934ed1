/*
 * Checks how the image format table sniffs leading bytes: which format a header begins and how
 * many pixels it states, even when a crafted header states sizes whose product does not fit a
 * signed 64-bit number. The data rows build heads for PNG, the three WebP chunk kinds, ISO file
 * type boxes for AVIF and HEIF, JPEG XL and JPEG, plus empty and unrelated input. firstBytes cuts
 * each head to the table's head length before both lookups. A third test checks that aliases
 * resolve to one entry and that some names carry a given route or refusal.
 */
#include "TestEnvironment.h"

#include "ImageFormatTable.h"

#include <QtEndian>
#include <QtTest>

// The first bytes that route a picture: which format they begin, and the pixels they
// state, however large the sizes a crafted header writes.
class TestImageFormatTable : public QObject
{
    Q_OBJECT

private slots:
    void firstBytes_data();
    void firstBytes();
    void namesShareTheirFormat();
};

namespace {

// Big-endian 32-bit field, as PNG and ISO boxes store their sizes.
QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Little-endian field of size bytes, as RIFF and WebP store them; little(300, 2) gives 0x2C 0x01,
// and higher bytes are dropped.
QByteArray little(quint64 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i) & 0xff));
    return bytes;
}

QByteArray pngHead(quint32 width, quint32 height)
{
    // Signature, IHDR length 13, type, width, height, then bit depth 8 and colour type 6; the rest
    // of the chunk is left out.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + big32(13) + "IHDR" + big32(width) + big32(height) + "\x08\x06";
}

QByteArray webpHead(const QByteArray& chunk, const QByteArray& payload)
{
    // The stated RIFF size is the payload plus 12, for "WEBP", the chunk tag and the chunk size;
    // the eight trailing zero bytes are not counted.
    return "RIFF" + little(quint64(payload.size()) + 12, 4) + "WEBP" + chunk + little(quint64(payload.size()), 4)
        + payload + QByteArray(8, '\0');
}

QByteArray fileType(const QByteArray& major, const QList<QByteArray>& compatible)
{
    // Major brand, a zero minor version, then the compatible brands; the box size adds 8 for the
    // size and type fields.
    QByteArray body = major + QByteArray(4, '\0');
    for (const QByteArray& brand : compatible)
        body += brand;
    return big32(quint32(body.size() + 8)) + "ftyp" + body;
}

} // namespace

void TestImageFormatTable::firstBytes_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<quint64>("pixels");

    QTest::newRow("PNG") << pngHead(640, 480) << QByteArray("png") << quint64(640 * 480);
    // Each side of 32 bits: their product passes a signed 64-bit number.
    QTest::newRow("PNG stating 4294967295 a side") << pngHead(0xFFFFFFFF, 0xFFFFFFFF) << QByteArray("png")
                                                   << quint64(0xFFFFFFFF) * 0xFFFFFFFF;
    // The signature alone names the format but states no size.
    QTest::newRow("PNG signature alone") << pngHead(1, 1).left(8) << QByteArray("png") << quint64(0);
    // VP8X stores each side minus one in 24 bits, so 0xFFFFFF means 2^24 a side and 2^48 pixels.
    QTest::newRow("still WebP, largest canvas")
        << webpHead("VP8X", QByteArray(4, '\0') + little(0xFFFFFF, 3) + little(0xFFFFFF, 3)) << QByteArray("webp")
        << (quint64(1) << 48);
    // The flag byte marks the picture animated; no pixels are expected, though the canvas fields
    // say 99.
    QTest::newRow("animated WebP states none")
        << webpHead("VP8X", QByteArray("\x02\0\0\0", 4) + little(99, 3) + little(99, 3)) << QByteArray("webp")
        << quint64(0);
    // After the 0x2f signature, VP8L packs width and height minus one in 14 bits each; with all 28
    // bits set both read 0x3FFF, so each side is 0x4000.
    QTest::newRow("lossless WebP, largest") << webpHead("VP8L", "\x2f" + little(0xFFFFFFF, 4)) << QByteArray("webp")
                                            << quint64(0x4000) * 0x4000;
    // Frame tag, the start code 9d 01 2a, then 14-bit width and height: 300 by 200 is 60000
    // pixels.
    QTest::newRow("lossy WebP") << webpHead("VP8 ", QByteArray("\0\0\0\x9d\x01\x2a", 6) + little(300, 2) + little(200, 2))
                                << QByteArray("webp") << quint64(300 * 200);
    // An AVIF names the HEIF container's brand too.
    QTest::newRow("AVIF") << fileType("avif", {"mif1", "miaf"}) << QByteArray("avif") << quint64(0);
    // The avif brand counts even when it appears only among the compatible brands.
    QTest::newRow("AVIF as a compatible brand") << fileType("mif1", {"avif"}) << QByteArray("avif") << quint64(0);
    QTest::newRow("HEIC") << fileType("heic", {"mif1", "heic"}) << QByteArray("heif") << quint64(0);
    QTest::newRow("file type box stating 4 GB")
        << (big32(0xFFFFFFFF) + "ftypmif1" + QByteArray(4, '\0')) << QByteArray("heif") << quint64(0);
    // Size 1 means a 64-bit size follows: 28 covers the 8 header bytes, 8 size bytes, mif1, a zero
    // minor version and heic.
    QTest::newRow("file type box of a 64-bit size")
        << (big32(1) + "ftyp" + big32(0) + big32(28) + "mif1" + QByteArray(4, '\0') + "heic") << QByteArray("heif")
        << quint64(0);
    // Size 0 means the box runs to the end of the file.
    QTest::newRow("file type box running to the end") << (big32(0) + "ftypheic" + QByteArray(4, '\0'))
                                                      << QByteArray("heif") << quint64(0);
    // Its brands are not read past it, nor from a size smaller than its header.
    QTest::newRow("file type box without its brand") << (big32(8) + "ftypheic" + QByteArray(4, '\0'))
                                                     << QByteArray() << quint64(0);
    QTest::newRow("file type box smaller than its header") << (big32(4) + "ftypheic" + QByteArray(4, '\0'))
                                                           << QByteArray() << quint64(0);
    // ISO boxes with video brands name no image format.
    QTest::newRow("MP4 video") << fileType("isom", {"mp41"}) << QByteArray() << quint64(0);
    QTest::newRow("JPEG XL code stream") << QByteArray("\xff\x0a\xfe\xff", 4) << QByteArray("jxl") << quint64(0);
    QTest::newRow("JPEG XL container") << QByteArray("\0\0\0\x0cJXL \r\n\x87\n", 12) << QByteArray("jxl")
                                       << quint64(0);
    QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0", 4) << QByteArray("jpeg") << quint64(0);
    QTest::newRow("empty") << QByteArray() << QByteArray() << quint64(0);
    // "RIFF" without a "WEBP" tag is not taken for WebP.
    QTest::newRow("text") << QByteArray("RIFF and more text") << QByteArray() << quint64(0);
}

void TestImageFormatTable::firstBytes()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, format);
    QFETCH(quint64, pixels);
    // Both lookups get the head cut to headBytes, so a row longer than that cannot pass on bytes
    // the table would not receive.
    const ImageFormat* found = ImageFormatTable::byFirstBytes(head.left(ImageFormatTable::headBytes));
    // A null result compares as an empty name, which matches the rows that expect no format.
    QCOMPARE(found ? found->name() : QByteArray(), format);
    QCOMPARE(ImageFormatTable::statedPixels(head.left(ImageFormatTable::headBytes)), pixels);
}

void TestImageFormatTable::namesShareTheirFormat()
{
    // The lookups return pointers, so equal results mean both names share one entry.
    QCOMPARE(ImageFormatTable::byName("jpg"), ImageFormatTable::byName("jpeg"));
    QCOMPARE(ImageFormatTable::byName("heic")->route, ImageRoute::LibvipsAlways);
    QCOMPARE(ImageFormatTable::byName("tif")->route, ImageRoute::LibvipsWhenLarge);
    QCOMPARE(ImageFormatTable::byName("jxl")->route, ImageRoute::JxlLibrary);
    QVERIFY(ImageFormatTable::byName("epsi")->refused);
    // An unlisted name gives a null pointer.
    QVERIFY(!ImageFormatTable::byName("xcf"));
}

VORENDA_TEST_MAIN(TestImageFormatTable)
#include "tst_imageformattable.moc"
