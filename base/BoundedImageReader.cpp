#include "BoundedImageReader.h"

#include "ExifOrientation.h"
#include "ImageFormatTable.h"
#include "RegularFile.h"
#include "SanitizedSvg.h"
#include "StreamLimits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// What the reader knows of a format beyond what Qt's image reader tells; any format not
// in the table reads its file whole at its picture's own cost.
const ImageFormat& traitsOf(const QByteArray& format)
{
    static const ImageFormat unknown;
    const ImageFormat* known = ImageFormatTable::byName(format);
    return known ? *known : unknown;
}

const QSet<QByteArray>& supportedFormats()
{
    static const QSet<QByteArray> formats = [] {
        QSet<QByteArray> names;
        const QList<QByteArray> list = QImageReader::supportedImageFormats();
        for (const QByteArray& name : list)
            if (!traitsOf(name.toLower()).refused)
                names.insert(name.toLower());
        return names;
    }();
    return formats;
}

// Sides beyond any real picture: past them the pixels are counted as at this side, so
// that no cost computed from them overflows into a small one.
constexpr qint64 mostSide = qint64(1) << 24;

qint64 pixels(const QSize& size)
{
    return qBound<qint64>(0, size.width(), mostSide) * qBound<qint64>(0, size.height(), mostSide);
}

// What a JPEG decoder puts out when asked for `target`: it shrinks by an eighth step
// at or above the size asked for, so never more than twice that size, nor less than
// an eighth of the picture.
qint64 jpegOutputSide(qint64 side, qint64 wanted)
{
    return qMin(side, qMax((side + 7) / 8, 2 * wanted));
}

qint64 decodingBytesPerPixel(const QByteArray& format, int bytesPerPixel)
{
    const int bytes = traitsOf(format).decodingBytesPerPixel;
    return bytes == 0 ? bytesPerPixel : bytes < 0 ? -bytes * bytesPerPixel : bytes;
}

bool takesFileWhole(const QByteArray& format)
{
    return traitsOf(format).takesFileWhole;
}

// The quality for which the camera RAW reader develops the picture at half its size, in
// 8-bit colour; a thumbnail is far smaller.
constexpr int rawHalfSizeQuality = 1;

// JPEG files up to this size are read whole before decoding: a camera's largest
// pictures, and little beside the decoder's own buffers.
constexpr qint64 maxWholeJpegFileBytes = 32 * 1024 * 1024;
// Read whole, the file and the decoder's buffers together stay within this; a picture
// whose decoder needs more is read from the file.
constexpr qint64 maxWholeJpegBytes = 40 * 1024 * 1024;

} // namespace

BoundedImageReader::BoundedImageReader(const QString& path)
    : path(path)
    , file(path)
{
    // The turn is ours to give (TIFF's reader would turn by default).
    reader.setAutoTransform(false);
}

BoundedImageReader::~BoundedImageReader() = default;

BoundedImageReader::BoundedImageReader(QIODevice* device, const QByteArray& format)
    : device(device)
{
    reader.setAutoTransform(false);
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setDecideFormatFromContent(false);
    }
}

bool BoundedImageReader::isRefusedFormat(const QByteArray& format)
{
    return traitsOf(format).refused;
}

bool BoundedImageReader::supportsSuffix(const QString& suffix)
{
    const QByteArray name = suffix.toLatin1();
    const ImageFormat& traits = traitsOf(name);
    if (traits.ownReader)
        return true;
    if (traits.plugin) {
        const QStringList folders = QCoreApplication::libraryPaths();
        for (const QString& folder : folders)
            if (QFileInfo::exists(folder + QStringLiteral("/imageformats/") + QLatin1String(traits.plugin)))
                return true;
    }
    return !name.isEmpty() && supportedFormats().contains(name);
}

bool BoundedImageReader::openDevice()
{
    if (device)
        return true;
    if (path.isEmpty()) {
        error = QStringLiteral("no file");
        return false;
    }
    // Pictures built into the program are no outside input.
    if (path.startsWith(QLatin1Char(':'))) {
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        device = &file;
        return true;
    }
    if (!openRegularFile(file)) {
        error = QFile::exists(path) && !isRegularFile(path) ? QStringLiteral("not a regular file")
                                                            : QStringLiteral("cannot open the file");
        return false;
    }
    device = &file;
    return true;
}

QByteArray BoundedImageReader::format()
{
    if (!formatName.isEmpty() || !openDevice())
        return formatName;
    if (reader.device() != device)
        reader.setDevice(device);
    formatName = reader.format();
    // The readers of some image plug-ins do not name their format; the plug-in that
    // takes the content does.
    if (formatName.isEmpty() && !device->isSequential())
        formatName = QImageReader::imageFormat(device);
    // SVG is read without the image plug-in.
    if (formatName.isEmpty())
        formatName = SanitizedSvg::formatOf(device->peek(1024));
    return formatName;
}

const PictureHeaders::Measure& BoundedImageReader::headers()
{
    if (!headerMeasure) {
        const QByteArray name = format();
        headerMeasure = device && !name.isEmpty() ? PictureHeaders::read(device, name) : PictureHeaders::Measure();
    }
    return *headerMeasure;
}

bool BoundedImageReader::decodesToMeasure()
{
    // QtSvg would read what the document names before it told the size.
    if (!decodingToMeasure || !openDevice() || isRefusedFormat(format()) || SanitizedSvg::isSvgFormat(format())
        || !headers().refusal.isEmpty())
        return false;
    if (headers().unmeasured)
        return true;
    if (headers().size.isValid())
        return false;
    if (reader.device() != device)
        reader.setDevice(device);
    return reader.size().isEmpty();
}

bool BoundedImageReader::measure()
{
    if (measured)
        return size.isValid();
    measured = true;
    if (!openDevice())
        return false;
    // The decoder's coefficient buffer and the orientation show only in the headers,
    // read before the image reader moves on; a JPEG's in one walk.
    bool ownOrientation = false;
    int orientation = 0;
    if (ImageFormatTable::startsFile(device->peek(ImageFormatTable::headBytes), "jpeg")) {
        jpeg = JpegFrame::inspect(device);
        ownOrientation = true;
        orientation = ExifOrientation::fromExif(jpeg.exif());
    } else if (autoTransform) {
        orientation = ExifOrientation::read(device, &ownOrientation);
    }
    if (isRefusedFormat(format()))
        error = QStringLiteral("PostScript is not read");
    else if (!headers().refusal.isEmpty())
        error = headers().refusal;
    // A reader that takes the file in whole does so to measure it already (camera RAW's).
    else if (takesFileWhole(formatName) && device->size() > MaxDecodedImageBytes)
        error = QStringLiteral("a file of %1 MB is too large for its reader, which reads it whole")
                    .arg(device->size() >> 20);
    if (!error.isEmpty()) {
        refused = true;
        return false;
    }
    if (SanitizedSvg::isSvgFormat(formatName)) {
        svg = std::make_unique<SanitizedSvg>();
        if (!svg->load(device)) {
            error = svg->errorString();
            return false;
        }
        size = svg->defaultSize();
        return true;
    }
    if (reader.device() != device)
        reader.setDevice(device);
    if (!measureSize())
        return false;
    // A picture measured from its headers or decoded whole is not asked more of its
    // reader: HEIF's decodes the whole picture to answer anything.
    if (autoTransform && ownOrientation)
        turn = ExifOrientation::transformation(orientation);
    else if (autoTransform && !headers().size.isValid() && decodedWhole.isNull())
        turn = reader.transformation();
    return true;
}

bool BoundedImageReader::measureSize()
{
    const QSize measuredSize = headers().size.isValid() ? headers().size
        : headers().unmeasured                          ? QSize()
                                                        : reader.size();
    // A side a header states past any real picture is refused here, once for every cost
    // later counted from it.
    if (measuredSize.width() > mostSide || measuredSize.height() > mostSide) {
        error = QStringLiteral("%1 x %2 pixels need too much memory to decode")
                    .arg(measuredSize.width())
                    .arg(measuredSize.height());
        refused = true;
        return false;
    }
    if (headers().size.isValid()) {
        size = headers().size;
        bytesPerPixel = 4;
        return true;
    }
    if (measuredSize.isValid() && !measuredSize.isEmpty()) {
        const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
        bytesPerPixel = qMax(4, bits / 8);
        size = measuredSize;
        return true;
    }
    if (!decodingToMeasure) {
        error = headers().unmeasured ? QStringLiteral("no picture size in its headers, and it is not decoded to "
                                                      "learn it")
                                     : QStringLiteral("no picture size: %1").arg(reader.errorString());
        return false;
    }
    // The process's own bound holds the decoder.
    if (!reader.read(&decodedWhole) || decodedWhole.isNull() || decodedWhole.size().isEmpty()) {
        decodedWhole = QImage();
        error = QStringLiteral("no picture: %1").arg(reader.errorString());
        return false;
    }
    size = decodedWhole.size();
    bytesPerPixel = qMax(4, decodedWhole.depth() / 8);
    return true;
}

QSize BoundedImageReader::uprightSize() const
{
    return ExifOrientation::swapsSides(turn) ? size.transposed() : size;
}

bool BoundedImageReader::readsWholeFile(const QSize& target) const
{
    return wholeJpeg && device == &file && formatName == "jpeg" && file.size() <= maxWholeJpegFileBytes
        && file.size() + decoderBytes(target) <= maxWholeJpegBytes;
}

void BoundedImageReader::readWholeFile()
{
    // Qt's JPEG reader hands a buffer's whole contents to the decoder at once, where
    // from a file it passes a few kilobytes at a time. A file cut short while it is
    // read decodes as far as it goes, as it would from the file.
    const qint64 position = file.pos();
    if (!file.seek(0))
        return;
    wholeFile.setData(file.read(file.size()));
    if (!wholeFile.open(QIODevice::ReadOnly)) {
        wholeFile.setData(QByteArray());
        file.seek(position);
        return;
    }
    file.close();
    device = &wholeFile;
    // The format is known: left to find it, the reader would load every image plug-in
    // (and the libraries they link) for bytes that come with no file name.
    reader.setDevice(device);
    reader.setFormat(formatName);
    reader.setAutoDetectImageFormat(false);
}

qint64 BoundedImageReader::decodeBytes(const QSize& target) const
{
    return decoderBytes(target) + (readsWholeFile(target) ? file.size() : 0);
}

bool BoundedImageReader::halvesRaw(const QSize& target) const
{
    return formatName == "raw" && target.width() * 2 <= size.width() && target.height() * 2 <= size.height();
}

qint64 BoundedImageReader::decoderBytes(const QSize& target) const
{
    const QSize wanted = target.isValid() ? target : size;
    const QByteArray format = formatName;
    // The turned copy of the picture.
    const qint64 turned = turn == QImageIOHandler::TransformationNone ? 0 : pixels(wanted) * 4;
    if (svg)
        return pixels(wanted) * 4 + turned + svg->pictureBytes();
    const qint64 resized = (wanted == size ? 0 : pixels(wanted) * 4) + turned;
    if (format == "jpeg") {
        // The output of the decoder, the resized copy, and the whole image's
        // coefficients for progressive and multi-scan files.
        const qint64 width = jpegOutputSide(size.width(), wanted.width());
        const qint64 height = jpegOutputSide(size.height(), wanted.height());
        return width * height * 4 + resized + jpeg.coefficientBytes(size);
    }
    // The decoders of other formats decode the whole picture, then it is resized; camera
    // RAW developed at half its size holds its samples and a quarter of the pixels.
    qint64 decoded = pixels(size) * (halvesRaw(wanted) ? 8 : decodingBytesPerPixel(format, bytesPerPixel));
    const qint64 held = headerMeasure ? headerMeasure->heldBytes : 0;
    // Camera RAW's share counts the sensor's samples at two bytes a pixel of the
    // picture; a sensor larger than the picture (an active area over more) costs all
    // it holds.
    decoded += format == "raw" ? qMax<qint64>(0, held - pixels(size) * 2) : held;
    return decoded + resized + (takesFileWhole(format) && device ? device->size() : 0);
}

QImage BoundedImageReader::read(const QSize& target)
{
    if (!measure())
        return QImage();
    const QSize wanted = target.isValid() ? target : size;
    if (wanted.isEmpty()) {
        error = QStringLiteral("no size to decode at");
        return QImage();
    }
    if (!decodedWhole.isNull()) {
        QImage image = decodedWhole.size() == wanted
            ? decodedWhole
            : decodedWhole.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        decodedWhole = QImage();
        return ExifOrientation::transformed(image, turn);
    }
    if (decodeBytes(wanted) > MaxDecodedImageBytes) {
        error = QStringLiteral("%1 x %2 pixels need too much memory to decode").arg(size.width()).arg(size.height());
        return QImage();
    }
    if (readsWholeFile(wanted))
        readWholeFile();
    if (svg) {
        const QImage image = svg->render(wanted);
        if (image.isNull())
            error = QStringLiteral("cannot draw the SVG document");
        return image;
    }
    if (wanted != size)
        reader.setScaledSize(wanted);
    // The RAW reader knows no scaled size, but develops the sensor's samples at half
    // the size for this quality, in a fraction of the memory.
    if (halvesRaw(wanted))
        reader.setQuality(rawHalfSizeQuality);
    QImage image;
    if (!reader.read(&image)) {
        error = reader.errorString();
        return QImage();
    }
    // A decoder that gave another size is made to, before the picture is turned, as
    // the whole-file decoder's picture is.
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return ExifOrientation::transformed(image, turn);
}

QImage BoundedImageReader::readUpright(const QSize& target)
{
    if (!measure())
        return QImage();
    return read(ExifOrientation::swapsSides(turn) ? target.transposed() : target);
}

QImage BoundedImageReader::readFitting(const QSize& box)
{
    if (!measure())
        return QImage();
    const QSize upright = uprightSize();
    QSize wanted = upright;
    if (upright.width() > box.width() || upright.height() > box.height())
        wanted = upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return readUpright(wanted);
}

QImage BoundedImageReader::readFile(const QString& path, const QSize& box, QString* error)
{
    BoundedImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = box.isValid() ? reader.readFitting(box) : reader.readUpright(QSize());
    if (error)
        *error = reader.errorString();
    return image;
}
