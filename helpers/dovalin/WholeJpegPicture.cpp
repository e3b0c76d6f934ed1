#include "WholeJpegPicture.h"

#include "ExifOrientation.h"
#include "RegularFile.h"
#include "StreamLimits.h"

namespace {

// JPEG files up to this size are read whole before decoding: a camera's largest
// pictures, and little beside the decoder's own buffers.
constexpr qint64 maxWholeJpegFileBytes = 32 * 1024 * 1024;
// Read whole, the file and the buffers of the picture stay within this, so that a
// picture made alone keeps within the 64 MB of one decoding thread, the program's own
// memory included.
constexpr qint64 maxWholeJpegBytes = 40 * 1024 * 1024;

qint64 pixels(const QSize& size)
{
    return qint64(qMax(0, size.width())) * qMax(0, size.height());
}

// What a JPEG decoder puts out when asked for `target`: it shrinks by an eighth step
// at or above the size asked for, so never more than twice that size, nor less than
// an eighth of the picture.
qint64 outputSide(qint64 side, qint64 wanted)
{
    return qMin(side, qMax((side + 7) / 8, 2 * wanted));
}

} // namespace

WholeJpegPicture::WholeJpegPicture(const QString& path)
    : file(path)
{
}

bool WholeJpegPicture::measure()
{
    if (!openRegularFile(file)) {
        error = QFile::exists(file.fileName()) && !isRegularFile(file.fileName())
            ? QStringLiteral("not a regular file")
            : QStringLiteral("cannot open the file");
        return false;
    }
    if (file.peek(2) == QByteArray("\xFF\xD8", 2))
        jpeg = JpegFrame::inspect(&file);
    // Progressive and multi-scan files are decoded into the whole image's coefficients:
    // the image reader's.
    if (jpeg.size().isEmpty() || jpeg.coefficientBytes(QSize()) != 0) {
        error = QStringLiteral("left to the image reader");
        return false;
    }
    turn = ExifOrientation::transformation(ExifOrientation::fromExif(jpeg.exif()));
    return true;
}

QSize WholeJpegPicture::uprightSize() const
{
    return ExifOrientation::swapsSides(turn) ? jpeg.size().transposed() : jpeg.size();
}

QImage WholeJpegPicture::read(const QSize& target, const Decoder& decoder, qint64 decoderBytes)
{
    const QSize size = jpeg.size();
    if (size.isEmpty() || target.isEmpty() || target == size || !decoder) {
        error = QStringLiteral("left to the image reader");
        return QImage();
    }
    // The decoder's output, the resized copy and the turned one.
    const qint64 turned = turn == QImageIOHandler::TransformationNone ? 0 : pixels(target) * 4;
    const qint64 pictureBytes = outputSide(size.width(), target.width()) * outputSide(size.height(), target.height()) * 4
        + pixels(target) * 4 + turned;
    if (qMax(file.size() + pictureBytes, decoderBytes) > MaxDecodedImageBytes) {
        error = QStringLiteral("%1 x %2 pixels need too much memory to decode").arg(size.width()).arg(size.height());
        return QImage();
    }
    if (file.size() > maxWholeJpegFileBytes || file.size() + pictureBytes > maxWholeJpegBytes || !file.seek(0)) {
        error = QStringLiteral("left to the image reader");
        return QImage();
    }
    // A file cut short while it is read decodes as far as it goes.
    const QByteArray bytes = file.read(file.size());
    file.close();
    const QImage decoded = decoder(bytes, target);
    if (decoded.isNull()) {
        error = QStringLiteral("left to the image reader");
        return QImage();
    }
    return ExifOrientation::transformed(decoded, turn);
}
