/*
 * Reads a picture's width and height from the header of a few formats without decoding anything.
 * read() wraps the device in a HeaderBytes, which seeks back to the starting position when it goes
 * out of scope, and hands it to one reader per format. Each reader checks its format's fixed
 * fields and returns an invalid size on any mismatch or short read. Sides pass through
 * HeaderBytes::pictureSize, so non-positive or oversized values also become invalid. Only the icns
 * reader sets the refusal, and only when its first icon holds a PNG.
 */
#include "FormatHeaderSize.h"

#include "HeaderBytes.h"
#include "PictureHeaders.h"
#include "PngChunks.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

namespace {

// Radiance's text header, the resolution line included, is short.
constexpr qint64 mostRadianceHeaderBytes = 16 * 1024;
// OpenEXR's header: attributes of names up to 255 bytes, and not too many of them.
constexpr int mostExrAttributes = 1024;
// Each attribute read takes up to twice this plus four bytes: room for a name, a type name and the
// four-byte length after them.
constexpr int mostExrNameBytes = 256;
// Apple icons: the elements before the first icon are few.
constexpr int mostIcnsElements = 256;

QSize sides(qint64 width, qint64 height)
{
    return HeaderBytes::pictureSize(width, height);
}

QSize tgaSize(const HeaderBytes& in)
{
    const QByteArray head = in.at(0, 18);
    if (head.isEmpty())
        return QSize();
    // There is no signature to test here, so byte 2 (type), byte 16 (bits per pixel) and byte 1
    // (at most 1) are what tell a TGA apart.
    const int type = quint8(head[2]);
    const int depth = quint8(head[16]);
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    if (!knownType || !knownDepth || quint8(head[1]) > 1)
        return QSize();
    return sides(HeaderBytes::little16(head, 12), HeaderBytes::little16(head, 14));
}

QSize pcxSize(const HeaderBytes& in)
{
    const QByteArray head = in.at(0, 12);
    if (head.isEmpty() || head[0] != '\x0A' || head[2] != '\x01')
        return QSize();
    // The header stores inclusive bounds, so a picture from 0 to 639 is 640 wide. Widening to
    // qint64 lets a maximum below the minimum go negative and be refused rather than wrap.
    return sides(qint64(HeaderBytes::little16(head, 8)) - HeaderBytes::little16(head, 4) + 1,
                 qint64(HeaderBytes::little16(head, 10)) - HeaderBytes::little16(head, 6) + 1);
}

QSize sgiSize(const HeaderBytes& in)
{
    const QByteArray head = in.at(0, 12);
    if (head.isEmpty() || HeaderBytes::big16(head, 0) != 474)
        return QSize();
    // A one-dimensional picture is a single row.
    const quint32 dimensions = HeaderBytes::big16(head, 4);
    // Width is at 6 and height at 8. With dimensions 1 and width 300, the result is 300 by 1
    // whatever byte 8 says.
    return sides(HeaderBytes::big16(head, 6), dimensions == 1 ? 1 : HeaderBytes::big16(head, 8));
}

QSize rasSize(const HeaderBytes& in)
{
    const QByteArray head = in.at(0, 12);
    if (head.isEmpty() || HeaderBytes::big32(head, 0) != 0x59a66a95u)
        return QSize();
    return sides(HeaderBytes::big32(head, 4), HeaderBytes::big32(head, 8));
}

QSize radianceSize(const HeaderBytes& in)
{
    // At most 16 KiB are read, fewer near the end, so a file without the blank line is not scanned
    // whole.
    const QByteArray head = in.upTo(0, mostRadianceHeaderBytes);
    if (!head.startsWith("#?"))
        return QSize();
    // The variables end at an empty line; the resolution line follows.
    const int blank = head.indexOf("\n\n");
    const int lineEnd = blank < 0 ? -1 : head.indexOf('\n', blank + 2);
    if (lineEnd < 0)
        return QSize();
    // Each number has at most nine digits, so it fits qint64 without an overflow check.
    static const QRegularExpression resolution(QStringLiteral("^[-+]([XY]) (\\d{1,9}) [-+]([XY]) (\\d{1,9})$"));
    const QRegularExpressionMatch match =
        resolution.match(QString::fromLatin1(head.mid(blank + 2, lineEnd - blank - 2)));
    if (!match.hasMatch() || match.captured(1) == match.captured(3))
        return QSize();
    const qint64 first = match.captured(2).toLongLong();
    const qint64 second = match.captured(4).toLongLong();
    // The first axis counts rows when it is Y: "-Y 480 +X 640" gives first 480 and second 640, so
    // a 640 by 480 picture.
    return match.captured(1) == QLatin1String("Y") ? sides(second, first) : sides(first, second);
}

QSize exrSize(const HeaderBytes& in)
{
    const QByteArray magic = in.at(0, 8);
    if (magic.isEmpty() || HeaderBytes::little32(magic, 0) != 20000630u)
        return QSize();
    qint64 at = 8;
    for (int count = 0; count < mostExrAttributes; ++count) {
        const QByteArray head = in.upTo(at, 2 * mostExrNameBytes + 4);
        // Each attribute is a name and a type name, each ending in a zero byte, then a
        // little-endian 32-bit length and that many value bytes. An empty name ends the header.
        const int nameEnd = head.indexOf('\0');
        if (nameEnd <= 0) // no attribute, or the header's end
            return QSize();
        const int typeEnd = head.indexOf('\0', nameEnd + 1);
        if (typeEnd < 0 || head.size() < typeEnd + 5)
            return QSize();
        const qint64 length = HeaderBytes::little32(head, typeEnd + 1);
        const qint64 value = at + typeEnd + 5;
        // The value must lie within the device; otherwise the next `at` would point past the end.
        if (!in.holds(value, length))
            return QSize();
        if (head.left(nameEnd) == "dataWindow" && head.mid(nameEnd + 1, typeEnd - nameEnd - 1) == "box2i"
            && length == 16) {
            const QByteArray box = in.at(value, 16);
            // The box holds signed, inclusive 32-bit bounds: xMin 0 and xMax 1919 give a width of
            // 1920.
            const qint64 xMin = qint32(HeaderBytes::little32(box, 0));
            const qint64 yMin = qint32(HeaderBytes::little32(box, 4));
            const qint64 xMax = qint32(HeaderBytes::little32(box, 8));
            const qint64 yMax = qint32(HeaderBytes::little32(box, 12));
            return sides(xMax - xMin + 1, yMax - yMin + 1);
        }
        at = value + length;
    }
    return QSize();
}

QSize icnsSize(const HeaderBytes& in, QString* refusal)
{
    // The icon types and the side each stands for; masks and other elements are none.
    static const QHash<QByteArray, int> iconSides{
        {"ICON", 32}, {"ICN#", 32}, {"ics#", 16}, {"ich#", 48}, {"is32", 16}, {"il32", 32}, {"ih32", 48},
        {"it32", 128}, {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic04", 16}, {"ic05", 32}, {"ic07", 128},
        {"ic08", 256}, {"ic09", 512}, {"ic10", 1024}, {"ic11", 32}, {"ic12", 64}, {"ic13", 256}, {"ic14", 512}};
    const QByteArray head = in.at(0, 8);
    if (head.isEmpty() || !head.startsWith("icns"))
        return QSize();
    // The file length the header states is used only up to the device's size.
    const qint64 end = qMin<qint64>(in.size(), HeaderBytes::big32(head, 4));
    qint64 at = 8;
    for (int count = 0; count < mostIcnsElements && at + 8 <= end; ++count) {
        const QByteArray element = in.at(at, 8);
        // Each element opens with a four-byte type and a big-endian length that includes these 8
        // bytes. A length under 8 would not move `at` forward, so it ends the search.
        const qint64 length = element.isEmpty() ? 0 : HeaderBytes::big32(element, 4);
        if (length < 8 || length > end - at)
            return QSize();
        // Types missing from the table give 0 and are skipped; the first icon type found decides
        // the result.
        const int side = iconSides.value(element.left(4));
        if (side > 0) {
            if (in.at(at + 8, 8) == PngChunks::signature()) {
                const PngChunks png = PngChunks::walk(in, at + 8, at + length, PictureHeaders::mostTextBytes);
                *refusal = png.refusal();
                return png.header();
            }
            // Otherwise the type's side is used: an "ic08" element gives 256 by 256.
            return QSize(side, side);
        }
        at += length;
    }
    return QSize();
}

} // namespace

bool FormatHeaderSize::reads(const QByteArray& format)
{
    static const QSet<QByteArray> formats{"tga", "pcx", "rgb", "rgba", "bw", "sgi", "ras", "hdr", "exr", "icns"};
    return formats.contains(format);
}

QSize FormatHeaderSize::read(QIODevice* device, const QByteArray& format, QString* refusal)
{
    // Its destructor seeks the device back to where it stood, whichever reader returns.
    const HeaderBytes in(device);
    if (format == "tga")
        return tgaSize(in);
    if (format == "pcx")
        return pcxSize(in);
    if (format == "rgb" || format == "rgba" || format == "bw" || format == "sgi")
        return sgiSize(in);
    if (format == "ras")
        return rasSize(in);
    if (format == "hdr")
        return radianceSize(in);
    if (format == "exr")
        return exrSize(in);
    if (format == "icns")
        return icnsSize(in, refusal);
    return QSize();
}
