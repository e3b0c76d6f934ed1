/*
 * Finds the EXIF orientation of a JPEG, PNG or WebP image: 1 to 8, or 0 for none or unreadable. It
 * then turns that value into Qt's image transformations. read() tells the container by its first
 * bytes, hands JPEG to JpegFrame, and walks PNG or WebP chunks with HeaderReader until an EXIF
 * block, then seeks the device back where it stood. fromExif() parses the TIFF header and first
 * directory of that block. transformation() and transformed() map the value and apply it.
 */
#include "ExifOrientation.h"

#include "JpegFrame.h"
#include "PngChunks.h"

#include <QIODevice>
#include <QTransform>
#include <QtEndian>

namespace {

// Chunks walked before the search is given up.
constexpr int mostChunks = 65536;
// Orientation is tag 0x0112 of the first image directory, stored as one SHORT (type 3).
constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;

// Reads from where the device stands, every read checked.
class HeaderReader
{
public:
    explicit HeaderReader(QIODevice* device)
        : device(device)
    {
    }

    // A short read counts as failure, so every parse step stops at the end of the data instead of
    // going on with unread bytes.
    bool bytes(char* data, qint64 count) { return device->read(data, count) == count; }

    bool bigEndian32(quint32* value)
    {
        uchar data[4];
        if (!bytes(reinterpret_cast<char*>(data), 4))
            return false;
        *value = qFromBigEndian<quint32>(data);
        return true;
    }

    bool littleEndian32(quint32* value)
    {
        uchar data[4];
        if (!bytes(reinterpret_cast<char*>(data), 4))
            return false;
        *value = qFromLittleEndian<quint32>(data);
        return true;
    }

    // `count` bytes, at most an EXIF block's worth of them, the rest skipped.
    bool block(qint64 count, QByteArray* data)
    {
        // Capped so that a chunk claiming a huge length allocates at most
        // JpegFrame::mostExifBytes. Skipping the rest still fails when the device holds fewer
        // bytes than the chunk claims.
        const qint64 wanted = qMin(count, JpegFrame::mostExifBytes);
        *data = device->read(wanted);
        return data->size() == wanted && skip(count - wanted);
    }

    bool skip(qint64 count)
    {
        // A negative count, or one past the device's size, fails, so a chunk longer than what
        // remains ends the walk.
        if (count < 0 || device->pos() + count > device->size())
            return false;
        return device->seek(device->pos() + count);
    }

private:
    QIODevice* device;
};

// An EXIF block as WebP files hold it, after the "Exif\0\0" mark, which some writers
// leave out.
int fromWebpExif(const QByteArray& data)
{
    static const QByteArray mark("Exif\0\0", 6);
    return ExifOrientation::fromExif(data.startsWith(mark) ? data.mid(mark.size()) : data);
}

int fromPng(HeaderReader& in)
{
    char signature[8];
    // The 8-byte PNG signature, already matched in read(), is passed over.
    if (!in.bytes(signature, 8))
        return 0;
    for (int chunk = 0; chunk < mostChunks; ++chunk) {
        quint32 length = 0;
        char type[4];
        // PNG caps a chunk length at 2^31-1; anything larger is taken as damage.
        if (!in.bigEndian32(&length) || length > 0x7FFFFFFFu || !in.bytes(type, 4))
            return 0;
        const QByteArray name(type, 4);
        if (name == "IEND")
            return 0;
        if (name == "eXIf") {
            QByteArray data;
            if (!in.block(length, &data))
                return 0;
            // The first eXIf chunk before IEND is the one used.
            return ExifOrientation::fromExif(data);
        }
        // The chunk and its CRC.
        if (!in.skip(qint64(length) + 4))
            return 0;
    }
    return 0;
}

int fromWebp(HeaderReader& in)
{
    char header[12];
    // The 12-byte RIFF header: "RIFF", the file size, then "WEBP".
    if (!in.bytes(header, 12))
        return 0;
    for (int chunk = 0; chunk < mostChunks; ++chunk) {
        char type[4];
        quint32 length = 0;
        if (!in.bytes(type, 4) || !in.littleEndian32(&length))
            return 0;
        // Chunks are padded to an even length.
        const qint64 padded = qint64(length) + (length & 1);
        if (QByteArray(type, 4) == "EXIF") {
            QByteArray data;
            if (!in.block(length, &data))
                return 0;
            return fromWebpExif(data);
        }
        if (!in.skip(padded))
            return 0;
    }
    return 0;
}

} // namespace

int ExifOrientation::read(QIODevice* device, bool* container)
{
    if (container)
        *container = false;
    // A sequential device could not be sought back to where it stood, so nothing is read from it.
    if (!device || !device->isReadable() || device->isSequential())
        return 0;
    // peek leaves the position unchanged, so each parser starts at the same byte the caller left.
    const QByteArray head = device->peek(12);
    const bool jpeg = head.startsWith("\xFF\xD8");
    const bool png = head.startsWith(PngChunks::signature());
    const bool webp = head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
    // Set by the format alone: a known container without an orientation still reports true.
    if (container)
        *container = jpeg || png || webp;
    const qint64 start = device->pos();
    HeaderReader in(device);
    int orientation = 0;
    if (jpeg)
        orientation = fromExif(JpegFrame::inspect(device).exif());
    else if (png)
        orientation = fromPng(in);
    else if (webp)
        orientation = fromWebp(in);
    // Whatever a parser read or skipped, the device returns to `start` for the reader that
    // follows.
    device->seek(start);
    return orientation;
}

int ExifOrientation::fromExif(const QByteArray& exif)
{
    const auto* data = reinterpret_cast<const uchar*>(exif.constData());
    const qint64 size = exif.size();
    // Shorter than a TIFF header (byte order, 42, offset of the first directory).
    if (size < 8)
        return 0;
    bool little = false;
    // "II" means little-endian and "MM" big-endian; anything else is no TIFF block.
    if (data[0] == 'I' && data[1] == 'I')
        little = true;
    else if (data[0] != 'M' || data[1] != 'M')
        return 0;
    const auto word = [&](qint64 at) {
        return little ? qFromLittleEndian<quint16>(data + at) : qFromBigEndian<quint16>(data + at);
    };
    const auto longWord = [&](qint64 at) {
        return little ? qFromLittleEndian<quint32>(data + at) : qFromBigEndian<quint32>(data + at);
    };
    if (word(2) != 42)
        return 0;
    // Offsets count from the block's start. The directory needs room for its 2-byte entry count:
    // offset 8 in a 100-byte block passes, offset 99 fails.
    const qint64 directory = longWord(4);
    if (directory < 8 || directory + 2 > size)
        return 0;
    const int entries = word(directory);
    for (int i = 0; i < entries; ++i) {
        // Entries are 12 bytes each: tag, type, count, value. One that runs past the block ends
        // the search with 0.
        const qint64 entry = directory + 2 + qint64(i) * 12;
        if (entry + 12 > size)
            return 0;
        if (word(entry) != orientationTag)
            continue;
        // The value of a single SHORT sits inline in the first two bytes of the value field.
        if (word(entry + 2) != shortType || longWord(entry + 4) != 1)
            return 0;
        const int value = word(entry + 8);
        // Values outside 1 to 8 count as none.
        return value >= 1 && value <= 8 ? value : 0;
    }
    return 0;
}

QImageIOHandler::Transformations ExifOrientation::transformation(int orientation)
{
    // 1, 0 and any unknown value need nothing. The others map to Qt's combinations of mirror, flip
    // and a 90° turn.
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

QImage ExifOrientation::transformed(const QImage& image, QImageIOHandler::Transformations transformation)
{
    if (transformation == QImageIOHandler::TransformationNone || image.isNull())
        return image;
    // Qt's flags mean mirror and flip first, then a 90° turn. Rotate180 is mirror plus flip with
    // no turn. The turn is applied where swapsSides() says so.
    const bool mirror = transformation.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = transformation.testFlag(QImageIOHandler::TransformationFlip);
    QImage turned = mirror || flip ? image.mirrored(mirror, flip) : image;
    if (swapsSides(transformation))
        turned = turned.transformed(QTransform().rotate(90));
    return turned;
}
