#include "ThumbnailMaker.h"

#include "BoundedImageReader.h"
#include "EighthScaleDecoding.h"
#include "EighthScaleJpegDecoder.h"
#include "ExifOrientation.h"
#include "HeifThumbnail.h"
#include "HevcDecoderThreads.h"
#include "HelperLog.h"
#include "ImageFormatTable.h"
#include "InterlacedPng.h"
#include "IsolatedJob.h"
#include "JxlPicture.h"
#include "ParallelPngEncoder.h"
#include "PathFunctions.h"
#include "PhotoFrame.h"
#include "PictureHeaders.h"
#include "RegularFile.h"
#include "SkipReason.h"
#include "SourceFacts.h"
#include "StreamLimits.h"
#include "ThumbnailFile.h"
#include "VipsPicture.h"
#include "WholeJpegPicture.h"

#include "UsableCores.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Past this, a picture of a format libvips reads is left to it: it decodes no
// more than the size wanted where the format allows, or row by row.
constexpr qint64 LARGE_PICTURE_PIXELS = 16 * 1000 * 1000;
// Beyond any camera's, scanner's or panorama tool's ordinary picture: its decoding's
// time would run away where its memory does not.
constexpr qint64 VIPS_MOST_PIXELS = qint64(256) * 1000 * 1000;
// Past any real picture's side, however narrow the other.
constexpr int VIPS_MOST_SIDE = 1 << 24;
// What libvips, or the JPEG XL library, may take of a child's room, beside the helper's
// own memory.
constexpr qint64 VIPS_MOST_BYTES = qint64(IsolatedJob::JOB_MEMORY_ROOM) - (64 << 20);

// Saves the thumbnail in `format` as every helper does (ThumbnailFile). PNG is deflated
// on `threads` threads where the encoder takes the picture; the file is the same for any
// number of threads.
bool saveThumbnail(const QImage& picture, const QString& path, const QByteArray& format, const SourceFacts& source,
                   int threads, QString* error)
{
    if (format.compare("png", Qt::CaseInsensitive) == 0 && ParallelPngEncoder::encodes(picture)) {
        const QByteArray png = ParallelPngEncoder::encode(picture, threads);
        if (png.isEmpty()) {
            *error = QStringLiteral("the picture could not be compressed");
            return false;
        }
        return ThumbnailFile::saveEncoded(path, png, source, error);
    }
    return ThumbnailFile::save(picture, path, format, source, error);
}

// The size a picture of `upright` size is made at in `box`: a picture that already fits
// is not enlarged, and a very long one keeps a pixel across rather than scaling to nothing.
QSize fittedSize(const QSize& upright, const QSize& box)
{
    if (upright.width() > box.width() || upright.height() > box.height())
        return upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return upright;
}

// The picture at `path`, of `format` and first bytes `head`, read by libvips at `size`,
// or a null one with `error` set, when reading it fits in its cost.
QImage readByVips(const QString& path, const QByteArray& format, const QByteArray& head, const QSize& upright,
                  const QSize& size, int cores, QString* error)
{
    const qint64 cost = qMax(VipsPicture::decodeBytes(format, upright), InterlacedPng::decodeBytes(head, upright));
    if (cost > VIPS_MOST_BYTES
        || qint64(upright.width()) * upright.height() > VIPS_MOST_PIXELS || upright.width() > VIPS_MOST_SIDE
        || upright.height() > VIPS_MOST_SIDE) {
        *error = QStringLiteral("%1 x %2 pixels need too much memory to decode")
                     .arg(upright.width())
                     .arg(upright.height());
        return QImage();
    }
    return VipsPicture::read(path, format, size, cores, error);
}

// Frames a photo's picture and saves it as the record asks.
ThumbnailResult saveFramed(QImage picture, const DovalinnailCreator::Data& item, const QSize& box,
                           const QString& outputFolder, int cores, QString* error)
{
    const int border = qMax(0, item.photoBorder);
    if (item.isPhoto && border > 0)
        picture = framePhoto(picture, border, box);
    if (picture.isNull())
        return ThumbnailResult::NotMade;

    QString thumbFormat = item.thumbFormat;
    if (thumbFormat.isEmpty())
        thumbFormat = QFileInfo(item.thumbName).suffix();
    if (saveThumbnail(picture, addTrailingSeparator(outputFolder) + item.thumbName, thumbFormat.toLatin1(), item.source,
                      cores, error))
        return ThumbnailResult::Made;
    // The picture was read: what failed is the thumbnail's file.
    *error = SkipReason::notSaved(*error);
    return ThumbnailResult::NotMade;
}

// Records the picture's upright size on `item`, and whether it has a photo's
// proportions; false when `box` asks for no thumbnail.
bool noteSize(DovalinnailCreator::Data* item, const QSize& upright, const QSize& box)
{
    item->imageSize = upright;
    item->isPhoto = hasPhotoProportions(upright);
    return !box.isEmpty();
}

// In Dovalin's own process only a JPEG alone for the eighth-scale decoder is made, its
// entropy decoding (most of the time it takes) spread over the cores, in a process of
// its own. On a single core (the process may be held to one) the image reader's decoder,
// in a child, is as fast or faster.
ThumbnailResult makeOwnThumbnail(DovalinnailCreator::Data* item, const QString& path, const QSize& box,
                                 const QString& outputFolder, const EighthScaleDecoding& decoding, QString* error)
{
    const int cores = usableCores();
    if (cores <= 1 || !decoding.isEnabled()) {
        *error = QStringLiteral("left to the image reader");
        return ThumbnailResult::LeftToChild;
    }
    WholeJpegPicture photo(path);
    if (!photo.measure()) {
        *error = photo.errorString();
        return ThumbnailResult::LeftToChild;
    }
    if (!noteSize(item, photo.uprightSize(), box))
        return ThumbnailResult::NotMade;
    const QSize size = fittedSize(photo.uprightSize(), box);
    // The decoder takes the size of the picture as it is stored.
    const QSize stored = ExifOrientation::swapsSides(photo.transformation()) ? size.transposed() : size;
    const QImage picture = photo.read(
        stored,
        [&decoding, &path, cores](const QByteArray& file, const QSize& target) {
            QString failure;
            const QImage decoded = decoding.decode(file, target, cores, &failure);
            if (!failure.isEmpty())
                HelperLog::line(
                    QStringLiteral("own JPEG decoder failed on %1: %2; the image reader reads it").arg(path, failure));
            return decoded;
        },
        EighthScaleJpegDecoder::mostBytes);
    if (picture.isNull()) {
        *error = photo.errorString();
        return ThumbnailResult::LeftToChild;
    }
    return saveFramed(picture, *item, box, outputFolder, cores, error);
}

// The first bytes of the file at `path`, enough to tell its format; empty when it is
// no regular file or cannot be read (the image reader then says why). A FIFO would
// block the open.
QByteArray headOf(const QString& path)
{
    QFile file(path);
    return openRegularFile(file) ? file.read(ImageFormatTable::headBytes) : QByteArray();
}

// The format of a picture that goes to libvips whatever Qt's image plug-ins would say
// of it, by its first bytes `head`: HEIF and AVIF always, a PNG or a still WebP when
// its header states a large picture. Empty for any other. Known so, no image plug-in is
// looked for, and libvips loads while the headers are read.
QByteArray vipsFormatOf(const QByteArray& head)
{
    const ImageFormat* format = ImageFormatTable::byFirstBytes(head);
    if (!format)
        return QByteArray();
    if (format->route == ImageRoute::LibvipsAlways
        || (format->route == ImageRoute::LibvipsWhenLarge
            && ImageFormatTable::statedPixels(head) > quint64(LARGE_PICTURE_PIXELS)))
        return format->name();
    return QByteArray();
}

// Why the headers of the picture at `path`, of `format`, refuse it (text chunks past
// their bound); empty when they do not. Read unbuffered: a large PNG's walk reads a few
// bytes of each of its thousands of chunks, which a buffer would copy whole (twice the
// time).
QString headerRefusal(const QString& path, const QByteArray& format)
{
    QFile file(path);
    if (!openRegularFile(file, QIODevice::Unbuffered))
        return QStringLiteral("not a regular file, or it cannot be read");
    return PictureHeaders::read(&file, format).refusal;
}

// The thumbnail of the JPEG XL picture at `path`, decoded by its own library on up to
// `cores` threads when decoding it fits in the room libvips has.
ThumbnailResult makeJxlThumbnail(DovalinnailCreator::Data* item, const QString& path, const QSize& box,
                                 const QString& outputFolder, int cores, QString* error)
{
    *error = headerRefusal(path, "jxl");
    if (!error->isEmpty())
        return ThumbnailResult::NotMade;
    JxlPicture picture(path);
    if (!picture.measure()) {
        *error = picture.errorString();
        return ThumbnailResult::NotMade;
    }
    const QSize upright = picture.uprightSize();
    if (!noteSize(item, upright, box))
        return ThumbnailResult::NotMade;
    if (picture.decodeBytes() > VIPS_MOST_BYTES || qint64(upright.width()) * upright.height() > VIPS_MOST_PIXELS) {
        *error = QStringLiteral("%1 x %2 pixels need too much memory to decode").arg(upright.width()).arg(upright.height());
        return ThumbnailResult::NotMade;
    }
    const QImage read = picture.read(fittedSize(upright, box), cores);
    if (read.isNull()) {
        *error = picture.errorString();
        return ThumbnailResult::NotMade;
    }
    return saveFramed(read, *item, box, outputFolder, cores, error);
}

// The thumbnail of the HEIF or AVIF picture at `path` from the small picture a phone
// embeds in it, when that is as large as the thumbnail; false, with nothing done, when
// it has none such (or the HEIF library cannot read it): libvips then reads the photo, or
// says why not. The photo itself is never decoded here, so its cost does not count.
bool makeEmbeddedThumbnail(DovalinnailCreator::Data* item, const QString& path, const QSize& box,
                           const QString& outputFolder, int cores, QString* error, ThumbnailResult* result)
{
    HeifThumbnail embedded(path);
    if (!embedded.measure())
        return false;
    const QSize upright = embedded.uprightSize();
    if (!upright.isValid())
        return false;
    if (!noteSize(item, upright, box)) {
        *result = ThumbnailResult::NotMade;
        return true;
    }
    const QImage picture = embedded.read(fittedSize(upright, box));
    if (picture.isNull())
        return false;
    *result = saveFramed(picture, *item, box, outputFolder, cores, error);
    return true;
}

} // namespace

ThumbnailResult makeThumbnail(DovalinnailCreator::Data* item, const QString& outputFolder, ThumbnailPlace place,
                              const EighthScaleDecoding& decoding, QString* error)
{
    item->isPhoto = false;
    if (item->thumbName.isEmpty())
        return ThumbnailResult::NotMade;

    const QString path = QFileInfo(item->filePath).absoluteFilePath();
    // Before anything of it is read: a change from here on is seen by the next look.
    item->source = SourceFacts::of(path);
    const QString suffix = QFileInfo(item->filePath).suffix().toLower();
    if (!BoundedImageReader::supportsSuffix(suffix)) {
        *error = QStringLiteral("not an image format");
        return ThumbnailResult::NotMade;
    }

    const QSize box(qMax(0, item->thumbWidth), qMax(0, item->thumbHeight));
    if (place == ThumbnailPlace::OwnDecoderOnly)
        return makeOwnThumbnail(item, path, box, outputFolder, decoding, error);

    // Alone, a picture has the memory and the cores to itself; beside others the
    // pictures decoded at the same time share them.
    const bool alone = place == ThumbnailPlace::ChildAlone;
    const int cores = alone ? usableCores() : 1;
    HevcDecoderThreads::set(cores);

    const QByteArray head = headOf(path);
    const ImageFormat* sniffed = ImageFormatTable::byFirstBytes(head);
    if (sniffed && sniffed->route == ImageRoute::JxlLibrary)
        return makeJxlThumbnail(item, path, box, outputFolder, cores, error);

    // A picture known from its first bytes to go to libvips is measured by it as well.
    const QByteArray byVipsAnyway = vipsFormatOf(head);
    if (!byVipsAnyway.isEmpty()) {
        // A phone's photo may bring its thumbnail, read without libvips (whose loading
        // would hold up the HEIF library's). Any other picture's libvips is loaded while
        // the headers are walked: a large PNG's thousands of chunks take about as long.
        const bool mayEmbed = VipsPicture::readsAlways(byVipsAnyway) && HeifThumbnail::holdsOne(path);
        if (!mayEmbed)
            VipsPicture::startLoading();
        *error = headerRefusal(path, byVipsAnyway);
        if (!error->isEmpty())
            return ThumbnailResult::NotMade;
        ThumbnailResult embedded = ThumbnailResult::NotMade;
        if (mayEmbed && makeEmbeddedThumbnail(item, path, box, outputFolder, cores, error, &embedded))
            return embedded;
        const QSize upright = VipsPicture::uprightSize(path, byVipsAnyway, error);
        if (!upright.isValid())
            return ThumbnailResult::NotMade;
        if (!noteSize(item, upright, box))
            return ThumbnailResult::NotMade;
        const QImage picture =
            readByVips(path, byVipsAnyway, head, upright, fittedSize(upright, box), cores, error);
        return picture.isNull() ? ThumbnailResult::NotMade
                                : saveFramed(picture, *item, box, outputFolder, cores, error);
    }

    // The image reader's plug-ins are outside code: they run only in a child, whose
    // memory ceiling bounds even a picture that must be decoded to be measured.
    BoundedImageReader loader(path);
    // Phone pictures are stored turned, with the turn in their metadata.
    loader.setAutoTransform(true);
    loader.setDecodeToMeasure(true);
    loader.setReadWholeJpeg(alone);
    if (!loader.measure()) {
        *error = loader.errorString();
        return ThumbnailResult::NotMade;
    }
    const QSize upright = loader.uprightSize();
    if (!noteSize(item, upright, box))
        return ThumbnailResult::NotMade;
    const QSize size = fittedSize(upright, box);
    // The decoders take the size of the picture as it is stored.
    const QSize stored = ExifOrientation::swapsSides(loader.transformation()) ? size.transposed() : size;

    // Large still pictures, and those whose image plug-in decodes them whole where a
    // phone embeds a thumbnail, are read at the size wanted by libvips, within its cost.
    const QByteArray format = loader.pictureFormat();
    const bool byVips = VipsPicture::reads(format) && loader.heldBeside() == 0
        && (VipsPicture::readsAlways(format) || qint64(upright.width()) * upright.height() > LARGE_PICTURE_PIXELS);
    const QImage picture = byVips ? readByVips(path, format, head, upright, size, cores, error) : loader.read(stored);
    if (picture.isNull()) {
        if (!byVips)
            *error = loader.errorString();
        return ThumbnailResult::NotMade;
    }
    return saveFramed(picture, *item, box, outputFolder, cores, error);
}
