/*
 * Feeds crafted and truncated byte streams to the painter and property readers and checks that
 * each one fails in the same way: the stream's status is set, the target is reset to its default
 * value, and in address-sanitizer builds no single allocation reaches the limit. Each data-driven
 * slot stores one Check, a lambda that captures its bytes, per row, and the matching test slot
 * only runs it. A third group checks that readColor, readPainterPath, readPen, readFont and
 * readImage read sound values as Qt's own operators do and stop at the same byte. A last test
 * checks that a stream that has already failed still resets the target.
 */
#include "StreamFixtures.h"
#include "TestEnvironment.h"

#include "AddressSanitizerBuild.h"
#include "BackgroundPainter.h"
#include "BackgroundProperty.h"
#include "BoundedStreamReaders.h"
#include "FontProperty.h"
#include "ImageResource.h"
#include "MarginProperty.h"
#include "PenProperty.h"

#include <QBuffer>
#include <QtEndian>

#include <atomic>
#include <functional>

using Check = std::function<void()>;
// Registering std::function as a metatype lets a QTest column hold a Check; addColumn<Check> needs
// it.
Q_DECLARE_METATYPE(Check)

// Hostile counts must be refused before anything is allocated for them. Under the
// address sanitizer every allocation is watched; elsewhere only the outcome is checked.
#if VORENDA_ADDRESS_SANITIZER
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
namespace {
// Set only around the single read in expectRefused, so allocations made while building bytes or
// comparing results are not counted.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};
// Runs inside every allocation while the hook is installed, so it only keeps a running maximum and
// allocates nothing itself.
void onMalloc(const volatile void*, size_t size)
{
    if (!watching)
        return;
    size_t largest = largestAllocation;
    // Lock-free maximum: on failure compare_exchange_weak reloads largest with the stored value,
    // so the loop ends once size is no longer larger or the store succeeds; with 100 stored, a
    // size of 300 stores 300, and a size of 50 leaves at once.
    while (size > largest && !largestAllocation.compare_exchange_weak(largest, size)) {
    }
}
// Frees do not affect the largest single allocation, but the hook installer takes a free callback
// too.
void onFree(const volatile void*) {}
} // namespace
#endif

namespace {

// 4 MiB, 4194304 bytes; a decoded 16000 by 16000 ARGB32 image would need 16000 * 16000 * 4 =
// 1024000000 bytes, so a reader that allocates for a hostile header before refusing it fails this
// bound.
constexpr size_t AllocationLimit = 4 * 1024 * 1024;

void patch32(QByteArray& bytes, int offset, quint32 value)
{
    // Big-endian, as PNG stores its integers and as QDataStream writes by default.
    qToBigEndian(value, bytes.data() + offset);
}

// Encodes a real PNG through Qt's writer, so tests start from bytes Qt itself can decode.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 crc32(const QByteArray& data)
{
    // CRC-32 as PNG defines it: reflected polynomial 0xEDB88320, start value all ones and a final
    // inversion.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= quint8(byte);
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch, one bit per pass.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims a picture far larger than its data.
QByteArray pngClaiming(int width, int height)
{
    // Starts from a 1 by 1 PNG, whose pixel data is tiny, so only the header's size disagrees with
    // the data.
    QByteArray png = pngBytes(1, 1);
    // PNG layout: an 8-byte signature, then the IHDR chunk's length at 8, its type at 12, width at
    // 16 and height at 20.
    patch32(png, 16, quint32(width));
    patch32(png, 20, quint32(height));
    // The chunk checksum follows the 13 data bytes at offset 29 and covers type and data, the 17
    // bytes from 12; recomputing it keeps the header valid, so a reader has to refuse on the
    // claimed size rather than on a bad checksum.
    patch32(png, 29, crc32(png.mid(12, 17)));
    return png;
}

// Pixels depend on position and seed, so images of equal size with different seeds compare unequal
// and a read that swaps them is caught.
QPixmap pattern(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 31 + seed) % 256, (y * 17) % 256, seed % 256, 200));
    return QPixmap::fromImage(image);
}

// Sets a colour, a border with a mix of set and null images, a gradient with an extra stop, a fill
// image and an elliptic path, so round trips and cuts pass through each part's reader.
BackgroundPainter soundBackground()
{
    BackgroundPainter background(QColor(1, 2, 3));
    BorderPainter border(2.0, 5.0, Qt::red);
    border.setImages(pattern(3, 3, 1), pattern(4, 3, 2), QPixmap(), QPixmap(), QPixmap(), QPixmap(), QPixmap(),
                     pattern(3, 5, 3), true);
    background.setBorderPainter(border);
    GradientPainter gradient(Qt::white, Qt::black, Qt::Horizontal, QGradient::LinearGradient);
    gradient.setColorAt(0.3, Qt::green);
    background.setGradientPainter(gradient);
    background.setImagePainter(ImagePainter(pattern(6, 5, 4), ImagePainter::Fill));
    QPainterPath path;
    path.addEllipse(0, 0, 20, 10);
    background.setPainterPath(path);
    return background;
}

// Reads `bytes` over a filled record and expects a default record and a failed stream,
// without a large allocation on the way.
template <typename T>
void expectRefused(const QByteArray& bytes, T read)
{
    QDataStream stream(bytes);
    // Pins the version so Qt types keep the byte layout the hand-made bytes assume.
    stream.setVersion(QDataStream::Qt_5_15);
#if VORENDA_ADDRESS_SANITIZER
    // Reset for each call so the maximum reflects only this read.
    largestAllocation = 0;
    watching = true;
#endif
    stream >> read;
#if VORENDA_ADDRESS_SANITIZER
    watching = false;
    QVERIFY2(largestAllocation < AllocationLimit,
             qPrintable(QStringLiteral("allocated %1 bytes at once").arg(quint64(largestAllocation))));
#endif
    // Both checks are needed: the target starts as the caller's non-default value, so a failed
    // status alone would pass a reader that leaves half-read data behind.
    QVERIFY(stream.status() != QDataStream::Ok);
    QVERIFY(read == T());
}

// Each cut of a sound record reads as a default record with the stream's status set.
// Qt's PNG reader forgives a final image that lacks only its closing checksum; that cut
// may read the whole record, all pixels present.
template <typename T>
void expectEveryCutRefused(const T& value)
{
    const QByteArray bytes = written(value);
    // Caps the work at about 1500 cuts: a 3000-byte record steps by 2, and one under 3000 bytes
    // tries every length.
    const int step = qMax(1, bytes.size() / 1500);
    // Lengths run from 0, an empty stream, up to one byte short of the whole record.
    for (int length = 0; length < bytes.size(); length += step) {
        QDataStream stream(bytes.left(length));
        stream.setVersion(QDataStream::Qt_5_15);
        // Starting from the sound value means a reader that returns early without resetting its
        // target fails read == T().
        T read = value;
        stream >> read;
        const bool refused = stream.status() != QDataStream::Ok && read == T();
        // Only the last four bytes, the size of a PNG chunk checksum, may be missing for a cut to
        // count as a whole read.
        const bool whole = stream.status() == QDataStream::Ok && read == value && length >= bytes.size() - 4;
        if (!refused && !whole)
            QFAIL(qPrintable(QStringLiteral("cut at %1 of %2 bytes was accepted").arg(length).arg(bytes.size())));
    }
}

// Two reads of one value agree: their encodings match.
template <typename T>
void expectSameValue(const T& ours, const T& qts)
{
    // Compares the written bytes, so every serialized field has to match, whatever the type's own
    // operator== covers.
    QCOMPARE(written(ours), written(qts));
}

// Images agree in what they show. Their encodings would carry the bits that pad each
// row, which no reader defines.
void expectSameValue(const QImage& ours, const QImage& qts)
{
    // Size, format and colour table are compared one by one first, so a failure names which of
    // them differs before the pixel comparison.
    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.format(), qts.format());
    QCOMPARE(ours.colorTable(), qts.colorTable());
    QVERIFY(ours == qts); // pixel by pixel
}

// Our reader and Qt's read a sound value alike and stop at the same byte.
template <typename T>
void expectSameAsQt(const T& value, bool (*reader)(QDataStream&, T&))
{
    // The trailing "tail" bytes keep both readers from simply reaching the end, so the positions
    // compared below show where each one stopped.
    const QByteArray bytes = written(value) + QByteArray("tail");
    QDataStream qtStream(bytes);
    qtStream.setVersion(QDataStream::Qt_5_15);
    T qtRead;
    qtStream >> qtRead;
    QDataStream ourStream(bytes);
    ourStream.setVersion(QDataStream::Qt_5_15);
    T ourRead;
    // The reader reports success by its return value as well as by the stream status; both are
    // checked.
    QVERIFY(reader(ourStream, ourRead));
    QCOMPARE(ourStream.status(), QDataStream::Ok);
    QCOMPARE(ourStream.device()->pos(), qtStream.device()->pos());
    expectSameValue(ourRead, qtRead);
}

// Writes a border record of two numbers, a red colour, eight null pixmaps and a false flag, then
// appends the given path bytes, so the path cases differ only in the path part.
QByteArray borderWithPath(const QByteArray& pathBytes)
{
    return streamBytes([](QDataStream& s) {
               s << 1.0 << 2.0 << QColor(Qt::red);
               for (int i = 0; i < 8; ++i)
                   s << QPixmap();
               s << false;
           })
        + pathBytes;
}

QByteArray pathBytes(const QVector<QPair<qint32, QPointF>>& elements, qint32 subpathStart, qint32 fillRule,
                     quint32 count = 0)
{
    return streamBytes([&](QDataStream& s) {
        // A nonzero count replaces the real one, so a row can promise far more elements than it
        // sends; the "2^31 elements" row writes 0x7FFFFFFF and then one element.
        s << (count ? count : quint32(elements.size()));
        for (const auto& element : elements)
            s << element.first << element.second.x() << element.second.y();
        // The subpath start and the fill rule follow the elements, so a row can make either one
        // invalid on its own.
        s << subpathStart << fillRule;
    });
}

// Takes Qt's encoding of a pen, overwrites the big-endian 32-bit value at offset and keeps only
// keep bytes after it, so a hostile count is followed by far fewer bytes than it promises.
QByteArray penBytes(const QPen& pen, int offset, quint32 value, int keep = 64)
{
    QByteArray bytes = written(pen);
    patch32(bytes, offset, value);
    // offset + 4 keeps the patched value itself; offset 103 with keep 64 leaves 171 bytes.
    return bytes.left(offset + 4 + keep);
}

} // namespace

class TestHostileStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileRecords_data();
    void hostileRecords();
    void everyCutIsRefused_data();
    void everyCutIsRefused();
    void readersMatchQt_data();
    void readersMatchQt();
    void failedStreamReadsDefaults();
};

void TestHostileStreams::initTestCase()
{
#if VORENDA_ADDRESS_SANITIZER
    // Installed once before any test function runs; the hooks record only while watching is set.
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif
}

void TestHostileStreams::hostileRecords_data()
{
    QTest::addColumn<Check>("check");
    // 64 bytes of 0x01 after a hostile count give the reader data to consume, so a refusal has to
    // come from the count, not from an empty stream.
    const QByteArray filler(64, '\x01');
    using Elements = QVector<QPair<qint32, QPointF>>;
    const QPair<qint32, QPointF> moveTo(QPainterPath::MoveToElement, QPointF(1, 1));
    const QPair<qint32, QPointF> lineTo(QPainterPath::LineToElement, QPointF(5, 1));
    const QPair<qint32, QPointF> curveTo(QPainterPath::CurveToElement, QPointF(5, 5));
    const QPair<qint32, QPointF> curveData(QPainterPath::CurveToDataElement, QPointF(6, 6));

    // 0x80000000 is 2^31 unsigned; the same bits read as a qint32 give the most negative value.
    const QByteArray hugeStops = streamBytes([](QDataStream& s) { s << quint32(0x80000000u); }) + filler;
    QTest::newRow("gradient with 2^31 stops") << Check([=] { expectRefused(hugeStops, GradientPainter(Qt::red, Qt::blue, Qt::Horizontal, QGradient::RadialGradient)); });
    // qint32(-1) is written as 0xFFFFFFFF, the same bits as the largest unsigned count.
    const QByteArray negativeStops = streamBytes([](QDataStream& s) { s << qint32(-1); }) + filler;
    QTest::newRow("gradient with a negative count") << Check([=] { expectRefused(negativeStops, GradientPainter(Qt::red, Qt::blue, Qt::Horizontal, QGradient::RadialGradient)); });
    // Promises 100000 stops but sends only 10, each a double and a colour, so the stream runs dry
    // long before the count is met.
    const QByteArray shortStops = streamBytes([](QDataStream& s) {
        s << quint32(100000);
        for (int i = 0; i < 10; ++i)
            s << 0.5 << QColor(Qt::red);
    });
    QTest::newRow("gradient promising more stops than sent") << Check([=] { expectRefused(shortStops, GradientPainter(Qt::red)); });
    const QByteArray nanStop = streamBytes([](QDataStream& s) { s << quint32(1) << qQNaN() << QColor(Qt::red) << 0 << 2; });
    QTest::newRow("gradient stop at NaN") << Check([=] { expectRefused(nanStop, GradientPainter(Qt::red)); });
    QByteArray badSpec = streamBytes([](QDataStream& s) { s << quint32(1) << 0.5 << QColor(Qt::red) << 0 << 2; });
    // The count takes 4 bytes and the position 8, so the colour begins at byte 12.
    badSpec[12] = char(42); // the colour's spec
    QTest::newRow("gradient stop of an unknown colour kind") << Check([=] { expectRefused(badSpec, GradientPainter(Qt::red)); });

    // Path cases are wrapped in a whole border record and read through BorderPainter.
    const QByteArray hugePath = borderWithPath(pathBytes({moveTo}, 0, 0, 0x7FFFFFFFu) + filler);
    QTest::newRow("path with 2^31 elements") << Check([=] { expectRefused(hugePath, BorderPainter(1, 2, Qt::red)); });
    // 0xFFFFFFF0 is -16 as a qint32.
    const QByteArray negativePath = borderWithPath(pathBytes({moveTo}, 0, 0, 0xFFFFFFF0u) + filler);
    QTest::newRow("path with a negative count") << Check([=] { expectRefused(negativePath, BorderPainter(1, 2, Qt::red)); });
    // These paths carry a correct element count, so a refusal has to come from checks on element
    // order and kind, curve data, the subpath start, the fill rule or the coordinates.
    const struct { const char* name; QByteArray bytes; } badPaths[] = {
        {"path starting with a line", pathBytes(Elements{lineTo, lineTo}, 0, 0)},
        {"path with an unknown element", pathBytes(Elements{moveTo, {7, QPointF(1, 2)}}, 0, 0)},
        {"curve missing its data", pathBytes(Elements{moveTo, curveTo, curveData, lineTo}, 0, 0)},
        {"curve at the end", pathBytes(Elements{moveTo, curveTo}, 0, 0)},
        {"stray curve data", pathBytes(Elements{moveTo, curveData}, 0, 0)},
        {"subpath start past the end", pathBytes(Elements{moveTo, lineTo}, 5, 0)},
        {"negative subpath start", pathBytes(Elements{moveTo, lineTo}, -1, 0)},
        {"unknown fill rule", pathBytes(Elements{moveTo, lineTo}, 0, 9)},
        {"NaN coordinate", pathBytes(Elements{moveTo, {QPainterPath::LineToElement, QPointF(qQNaN(), 1)}}, 0, 0)},
    };
    for (const auto& badPath : badPaths) {
        const QByteArray bytes = borderWithPath(badPath.bytes);
        // [=] copies the bytes into the lambda, which outlives this loop iteration.
        QTest::newRow(badPath.name) << Check([=] { expectRefused(bytes, BorderPainter(1, 2, Qt::red)); });
    }

    const QByteArray png = pngBytes(8, 8);
    // A leading qint32 1, then only the first half of an 8 by 8 PNG, so decoding runs out of
    // bytes.
    const QByteArray cutImage = streamBytes([](QDataStream& s) { s << qint32(1); }) + png.left(png.size() / 2);
    QTest::newRow("cut-off image") << Check([=] { expectRefused(cutImage, ImagePainter(pattern(2, 2, 1), ImagePainter::Fit)); });
    const QByteArray notAnImage = streamBytes([](QDataStream& s) { s << qint32(1); }) + filler;
    QTest::newRow("image that is no PNG") << Check([=] { expectRefused(notAnImage, ImagePainter(pattern(2, 2, 1), ImagePainter::Fit)); });
    // The PNG header and its checksum are valid; only the stated 16000 by 16000 size is out of
    // reach.
    const QByteArray giantImage = streamBytes([](QDataStream& s) { s << qint32(1); }) + pngClaiming(16000, 16000)
        + streamBytes([](QDataStream& s) { s << qint32(3); });
    QTest::newRow("image too large to decode") << Check([=] { expectRefused(giantImage, ImagePainter(pattern(2, 2, 1), ImagePainter::Fit)); });
    // A null pixmap and a 3 by 3 pattern are written whole, then a qint32 1 and the first 30 bytes
    // of a PNG, which stop inside the IHDR checksum that spans bytes 29 to 32.
    const QByteArray cutResource = streamBytes([](QDataStream& s) { s << QPixmap() << pattern(3, 3, 1) << qint32(1); })
        + png.left(30);
    QTest::newRow("image resource cut in its third image") << Check([=] { expectRefused(cutResource, ImageResource(pattern(2, 2, 1))); });

    // Pen layout: style, cosmetic, width, brush (style, colour, ..., transform), miter limit, dashes.
    const QPen solid(Qt::red, 2.0);
    const QByteArray hugeDashes = penBytes(solid, 103, 0x80000000u);
    QTest::newRow("pen with 2^31 dashes") << Check([=] { expectRefused(hugeDashes, PenProperty(QPen(Qt::blue))); });
    QLinearGradient linear(0, 0, 1, 1);
    linear.setColorAt(0, Qt::red);
    // A gradient brush makes Qt write its stops, which gives this row a stop count to patch with
    // 0xFFFFFFFF.
    const QByteArray hugeBrushStops = penBytes(QPen(QBrush(linear), 1.0), 39, 0xFFFFFFFFu);
    QTest::newRow("pen brush with a negative stop count") << Check([=] { expectRefused(hugeBrushStops, PenProperty(QPen(Qt::blue))); });
    QByteArray badBrush = written(solid);
    // 200 lies outside Qt's brush styles.
    badBrush[11] = char(200);
    QTest::newRow("pen brush of an unknown style") << Check([=] { expectRefused(badBrush, PenProperty(QPen(Qt::blue))); });
    QByteArray badPenStyle = written(solid);
    // 0x09 lies outside Qt's pen styles.
    badPenStyle[1] = char(0x09);
    QTest::newRow("pen of an unknown line style") << Check([=] { expectRefused(badPenStyle, PenProperty(QPen(Qt::blue))); });
    QByteArray badTexture = written(QPen(QBrush(pattern(2, 2, 2).toImage()), 1.0));
    // Keeps the encoding up to where the texture image begins and puts a PNG claiming 20000 by
    // 20000 in its place.
    badTexture = badTexture.left(11 + 1 + 11 + 4) + pngClaiming(20000, 20000);
    QTest::newRow("pen texture too large to decode") << Check([=] { expectRefused(badTexture, PenProperty(QPen(Qt::blue))); });

    QByteArray hugeFamilies = written(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The last 4 bytes of the written font are overwritten with 0x7FFFFFFF; the row treats them as
    // the family count.
    patch32(hugeFamilies, hugeFamilies.size() - 4, 0x7FFFFFFFu);
    hugeFamilies += filler;
    QTest::newRow("font with 2^31 families") << Check([=] { expectRefused(hugeFamilies, FontProperty(QFont(QStringLiteral("DejaVu Serif")))); });

    // Two whole background painters come first, then a colour, a default border and the hostile
    // stop count, so the refusal happens deep inside the record and must still leave the whole
    // property at its default.
    const QByteArray hostileThird = written(soundBackground()) + written(BackgroundPainter()) + written(QColor()) + written(BorderPainter())
        + hugeStops;
    QTest::newRow("background property with a hostile third painter")
        << Check([=] { expectRefused(hostileThird, BackgroundProperty(soundBackground())); });
}

void TestHostileStreams::hostileRecords()
{
    QFETCH(Check, check);
    // A failed QVERIFY or QFAIL inside the lambda returns from the lambda, and the failure is
    // still recorded for this row.
    check();
}

void TestHostileStreams::everyCutIsRefused_data()
{
    QTest::addColumn<Check>("check");
    // Each call to soundBackground builds a fresh value, so these rows cut each part of the same
    // composite on its own.
    QTest::newRow("gradient") << Check([] { expectEveryCutRefused(soundBackground().gradientPainter()); });
    QTest::newRow("image") << Check([] { expectEveryCutRefused(soundBackground().imagePainter()); });
    QTest::newRow("border") << Check([] { expectEveryCutRefused(soundBackground().borderPainter()); });
    QTest::newRow("background") << Check([] { expectEveryCutRefused(soundBackground()); });
    // Set and null pixmaps alternate, so cuts fall both inside images and around empty slots.
    QTest::newRow("image resource") << Check([] { expectEveryCutRefused(ImageResource(pattern(4, 4, 1), QPixmap(), pattern(2, 3, 2), QPixmap(), pattern(1, 1, 3))); });
    QTest::newRow("background property") << Check([] { expectEveryCutRefused(BackgroundProperty(soundBackground(), BackgroundPainter(QColor(Qt::red)), BackgroundPainter(), BackgroundPainter(), soundBackground())); });
    QTest::newRow("font property") << Check([] {
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        font.setFamilies({QStringLiteral("DejaVu Serif")});
        // Alternates a font with an extra family and default fonts, so cuts fall inside and
        // between both kinds.
        expectEveryCutRefused(FontProperty(font, QFont(), font, QFont(), font));
    });
    QTest::newRow("pen property") << Check([] {
        QPen custom(Qt::green);
        custom.setDashPattern({1.0, 2.0});
        QRadialGradient radial(5, 5, 4);
        radial.setColorAt(0.2, Qt::blue);
        expectEveryCutRefused(PenProperty(custom, QPen(QBrush(radial), 2.0), QPen(QBrush(pattern(3, 3, 5).toImage()), 1.0),
                                          QPen(), QPen(Qt::red)));
    });
    QTest::newRow("margins") << Check([] { expectEveryCutRefused(MarginProperty(1, 2, 3, 4)); });
}

// Each row's Check builds its record and cuts it inside the lambda.
void TestHostileStreams::everyCutIsRefused()
{
    QFETCH(Check, check);
    check();
}

void TestHostileStreams::readersMatchQt_data()
{
    QTest::addColumn<Check>("check");

    // Covers an invalid colour, RGB, HSV, CMYK and HSL, and a float RGB with components outside 0
    // to 1.
    QTest::newRow("colours") << Check([] {
        for (const QColor& color : {QColor(), QColor(1, 2, 3, 4), QColor::fromHsv(200, 20, 30), QColor::fromCmyk(1, 2, 3, 4),
                                    QColor::fromHsl(10, 20, 30), QColor::fromRgbF(1.5, -0.2, 0.3)})
            expectSameAsQt(color, readColor);
    });
    // Covers an empty path, a zero-size rectangle, curves with their data elements, more drawing
    // after a closed subpath, text outlines and a path that is a single move.
    QTest::newRow("paths") << Check([] {
        QPainterPath rect;
        rect.addRect(0, 0, 10, 10);
        QPainterPath degenerate;
        degenerate.addRect(3, 3, 0, 0);
        QPainterPath mixed;
        mixed.moveTo(1, 1);
        mixed.cubicTo(2, 2, 3, 3, 4, 1);
        mixed.closeSubpath();
        mixed.lineTo(9, 9);
        mixed.addEllipse(0, 0, 5, 7);
        mixed.setFillRule(Qt::WindingFill);
        QPainterPath text;
        text.addText(0, 20, QFont(QStringLiteral("DejaVu Sans"), 14), QStringLiteral("Ag&"));
        QPainterPath lone;
        lone.moveTo(4, 4);
        for (const QPainterPath& path : {QPainterPath(), rect, degenerate, mixed, text, lone})
            expectSameAsQt(path, readPainterPath);
    });
    QTest::newRow("pens") << Check([] {
        QPen custom(Qt::green);
        custom.setDashPattern({1.0, 2.0, 3.0, 4.0});
        custom.setDashOffset(0.5);
        custom.setCosmetic(true);
        QLinearGradient linear(0, 0, 10, 10);
        linear.setColorAt(0.0, Qt::red);
        linear.setColorAt(1.0, Qt::blue);
        linear.setSpread(QGradient::RepeatSpread);
        linear.setCoordinateMode(QGradient::ObjectMode);
        QRadialGradient radial(5, 5, 4, 3, 3);
        radial.setColorAt(0.5, Qt::yellow);
        QConicalGradient conical(2, 3, 45);
        conical.setColorAt(0.1, Qt::cyan);
        conical.setInterpolationMode(QGradient::ComponentInterpolation);
        QBrush transformed(Qt::Dense3Pattern);
        transformed.setTransform(QTransform::fromScale(2, 3));
        // Width 0 is a boundary value that both readers must read back alike.
        QPen zero(Qt::red);
        zero.setWidthF(0);
        // Spans solid, dashed and custom-dashed pens, linear, radial and conical gradients, a
        // pattern brush with a transform, a texture image and NoPen.
        for (const QPen& pen : {QPen(), QPen(Qt::red), zero, custom, QPen(QBrush(Qt::blue), 2.5, Qt::DashLine, Qt::RoundCap, Qt::SvgMiterJoin),
                                QPen(QBrush(linear), 1), QPen(QBrush(radial), 2), QPen(QBrush(conical), 3), QPen(transformed, 4),
                                QPen(QBrush(pattern(3, 2, 1).toImage()), 1), QPen(Qt::NoPen)})
            expectSameAsQt(pen, readPen);
    });
    QTest::newRow("fonts") << Check([] {
        QFont families(QStringLiteral("DejaVu Sans"), 10);
        families.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")});
        QFont styled(QStringLiteral("DejaVu Serif"));
        styled.setPixelSize(13);
        styled.setStretch(QFont::Condensed);
        styled.setWordSpacing(3);
        styled.setHintingPreference(QFont::PreferNoHinting);
        styled.setStyleStrategy(QFont::PreferAntialias);
        for (const QFont& font : {QFont(), families, styled})
            expectSameAsQt(font, readFont);
    });
    // A mono image has a colour table and one bit per pixel, so it goes through the image
    // comparison that ignores row padding.
    QTest::newRow("images") << Check([] {
        QImage mono(9, 9, QImage::Format_Mono);
        mono.fill(1);
        for (const QImage& image : {QImage(), pattern(5, 7, 3).toImage(), mono})
            expectSameAsQt(image, readImage);
    });
}

void TestHostileStreams::readersMatchQt()
{
    QFETCH(Check, check);
    check();
}

// The stream is marked failed before any read: the reader must still reset its target and leave
// the status as it found it.
void TestHostileStreams::failedStreamReadsDefaults()
{
    const QByteArray bytes = written(soundBackground());
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setStatus(QDataStream::ReadCorruptData);
    BackgroundPainter read = soundBackground();
    stream >> read;
    QVERIFY(read == BackgroundPainter());
    QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
}

VORENDA_TEST_MAIN(TestHostileStreams)
#include "tst_hostilestreams.moc"
