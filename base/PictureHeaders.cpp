#include "PictureHeaders.h"

#include "FormatHeaderSize.h"
#include "HeifPrimaryItem.h"
#include "IconPicture.h"
#include "PngChunks.h"
#include "TiffImages.h"
#include "WebpFrames.h"
#include "XcfLayers.h"
#include "ZipEntryPicture.h"

namespace {

// The picture of an OpenRaster or Krita file that their plug-ins decode.
const QByteArray mergedImage("mergedimage.png");

// A size the headers must tell: without it the picture is measured only by decoding.
PictureHeaders::Measure sized(const QSize& size, const QString& refusal = QString())
{
    PictureHeaders::Measure measure;
    measure.size = size;
    measure.unmeasured = !size.isValid();
    measure.refusal = refusal;
    return measure;
}

} // namespace

PictureHeaders::Measure PictureHeaders::read(QIODevice* device, const QByteArray& format)
{
    if (format == "heif" || format == "heic")
        return sized(HeifPrimaryItem(device).size());
    Measure measure;
    QString refusal;
    if (format == "ico" || format == "cur") {
        const QSize size = IconPicture::icoSize(device, &refusal);
        return sized(size, refusal);
    }
    if (format == "ani") {
        const QSize size = IconPicture::aniSize(device, &refusal);
        return sized(size, refusal);
    }
    if (FormatHeaderSize::reads(format)) {
        const QSize size = FormatHeaderSize::read(device, format, &refusal);
        return sized(size, refusal);
    }
    if (format == "png" || format == "mng") {
        const PngChunks chunks = PngChunks::walk(device, mostTextBytes);
        measure.refusal = chunks.refusal();
        if (!measure.refusal.isEmpty())
            return measure;
        if (format == "mng") {
            measure = sized(chunks.header());
            measure.heldBytes = 4 * chunks.largestPicturePixels();
        }
    } else if (format == "ora" || format == "kra") {
        const ZipEntryPicture::Measure picture = ZipEntryPicture::read(device, mergedImage);
        measure = sized(picture.size, picture.refusal);
        // The plug-in reads the whole entry before decoding it.
        measure.heldBytes = picture.entryBytes;
    } else if (format == "webp") {
        measure.heldBytes = WebpFrames::animationBytes(device);
    } else if (format == "xcf") {
        const qint64 layer = XcfLayers::largestLayerPixels(device);
        if (layer < 0)
            measure.refusal = QStringLiteral("its layers cannot be read");
        // A layer and its mask, built at the layer's size.
        measure.heldBytes = 8 * qMax<qint64>(0, layer);
    } else if (format == "raw") {
        measure.heldBytes = TiffImages::largestSensorBytes(device);
    }
    return measure;
}
