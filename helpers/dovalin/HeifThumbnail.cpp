#include "HeifThumbnail.h"

#include "CheckedCount.h"
#include "DecoderLibraries.h"
#include "HeifPrimaryItem.h"
#include "LibraryFunction.h"
#include "RegularFile.h"

#include <libheif/heif.h>

#include <dlfcn.h>

#include <vector>

namespace {

// The longest side of an embedded picture that is taken: phones embed a few hundred
// pixels; a larger one is the photo's business, decoded within its cost.
constexpr int MOST_SIDE = 4096;
// How far an embedded picture's proportions may stray from the photo's, in parts of a
// thousand: its rounding, not another crop.
constexpr int PROPORTION_TOLERANCE = 10;

// The library is loaded only by the child that decodes, as libvips is: linked, it would
// lengthen every start of the helper. The functions used, found once loaded.
struct Library
{
    decltype(&heif_context_alloc) allocContext = nullptr;
    decltype(&heif_context_free) freeContext = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) readMemory = nullptr;
    decltype(&heif_context_get_primary_image_handle) primary = nullptr;
    decltype(&heif_image_handle_release) releaseHandle = nullptr;
    decltype(&heif_image_handle_get_width) width = nullptr;
    decltype(&heif_image_handle_get_height) height = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) hasAlpha = nullptr;
    decltype(&heif_image_handle_is_premultiplied_alpha) premultiplied = nullptr;
    decltype(&heif_image_handle_get_number_of_thumbnails) thumbnailCount = nullptr;
    decltype(&heif_image_handle_get_list_of_thumbnail_IDs) thumbnailIds = nullptr;
    decltype(&heif_image_handle_get_thumbnail) thumbnail = nullptr;
    decltype(&heif_decoding_options_alloc) allocOptions = nullptr;
    decltype(&heif_decoding_options_free) freeOptions = nullptr;
    decltype(&heif_decode_image) decode = nullptr;
    decltype(&heif_image_get_plane_readonly) plane = nullptr;
    decltype(&heif_image_get_width) imageWidth = nullptr;
    decltype(&heif_image_get_height) imageHeight = nullptr;
    decltype(&heif_image_release) releaseImage = nullptr;
};

// Null when the library cannot be loaded. Started once and never ended: libvips, should
// it read the photo after all, takes the library's decoders as started.
const Library* library()
{
    static const Library* ready = []() -> const Library* {
        void* handle = ::dlopen(HEIF_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        static Library functions;
        decltype(&heif_init) start = nullptr;
        if (!handle || !findFunction(handle, "heif_init", &start)
            || !findFunction(handle, "heif_context_alloc", &functions.allocContext)
            || !findFunction(handle, "heif_context_free", &functions.freeContext)
            || !findFunction(handle, "heif_context_read_from_memory_without_copy", &functions.readMemory)
            || !findFunction(handle, "heif_context_get_primary_image_handle", &functions.primary)
            || !findFunction(handle, "heif_image_handle_release", &functions.releaseHandle)
            || !findFunction(handle, "heif_image_handle_get_width", &functions.width)
            || !findFunction(handle, "heif_image_handle_get_height", &functions.height)
            || !findFunction(handle, "heif_image_handle_has_alpha_channel", &functions.hasAlpha)
            || !findFunction(handle, "heif_image_handle_is_premultiplied_alpha", &functions.premultiplied)
            || !findFunction(handle, "heif_image_handle_get_number_of_thumbnails", &functions.thumbnailCount)
            || !findFunction(handle, "heif_image_handle_get_list_of_thumbnail_IDs", &functions.thumbnailIds)
            || !findFunction(handle, "heif_image_handle_get_thumbnail", &functions.thumbnail)
            || !findFunction(handle, "heif_decoding_options_alloc", &functions.allocOptions)
            || !findFunction(handle, "heif_decoding_options_free", &functions.freeOptions)
            || !findFunction(handle, "heif_decode_image", &functions.decode)
            || !findFunction(handle, "heif_image_get_plane_readonly", &functions.plane)
            || !findFunction(handle, "heif_image_get_width", &functions.imageWidth)
            || !findFunction(handle, "heif_image_get_height", &functions.imageHeight)
            || !findFunction(handle, "heif_image_release", &functions.releaseImage))
            return nullptr;
        if (start(nullptr).code != heif_error_Ok)
            return nullptr;
        return &functions;
    }();
    return ready;
}

QSize sizeOf(const Library& heif, const heif_image_handle* handle)
{
    return QSize(heif.width(handle), heif.height(handle));
}

// True when `picture` has the proportions of `photo`, rounded.
bool sameProportions(const QSize& picture, const QSize& photo)
{
    if (picture.isEmpty() || photo.isEmpty())
        return false;
    const qint64 across = CheckedCount::times(picture.width(), photo.height());
    const qint64 down = CheckedCount::times(picture.height(), photo.width());
    return CheckedCount::times(qAbs(across - down), 1000) <= CheckedCount::times(across, PROPORTION_TOLERANCE);
}

} // namespace

bool HeifThumbnail::holdsOne(const QString& path)
{
    QFile file(path);
    return openRegularFile(file) && holdsOne(file);
}

bool HeifThumbnail::holdsOne(QIODevice& file)
{
    return HeifPrimaryItem(&file).hasThumbnail();
}

HeifThumbnail::HeifThumbnail(const QString& path)
    : file(path)
{
}

HeifThumbnail::~HeifThumbnail()
{
    if (const Library* heif = library()) {
        if (photo)
            heif->releaseHandle(photo);
        if (context)
            heif->freeContext(context);
    }
    if (bytes)
        file.unmap(const_cast<uchar*>(bytes));
}

bool HeifThumbnail::measure()
{
    const Library* heif = library();
    if (!heif || !openRegularFile(file))
        return false;
    // Mapped, the file's bytes are read where they lie and count in no memory ceiling.
    const qint64 length = file.size();
    bytes = length > 0 ? file.map(0, length) : nullptr;
    if (!bytes)
        return false;
    context = heif->allocContext();
    return context && heif->readMemory(context, bytes, size_t(length), nullptr).code == heif_error_Ok
        && heif->primary(context, &photo).code == heif_error_Ok && photo;
}

QSize HeifThumbnail::uprightSize() const
{
    // The library gives the size with the photo's turn and crop applied.
    const Library* heif = library();
    return heif && photo ? sizeOf(*heif, photo) : QSize();
}

heif_image_handle* HeifThumbnail::embeddedFor(const QSize& size) const
{
    const Library& heif = *library();
    const QSize whole = sizeOf(heif, photo);
    std::vector<heif_item_id> ids(size_t(qMax(0, heif.thumbnailCount(photo))));
    ids.resize(size_t(qMax(0, heif.thumbnailIds(photo, ids.data(), int(ids.size())))));
    heif_image_handle* chosen = nullptr;
    qint64 chosenPixels = 0;
    for (const heif_item_id id : ids) {
        heif_image_handle* embedded = nullptr;
        if (heif.thumbnail(photo, id, &embedded).code != heif_error_Ok || !embedded)
            continue;
        const QSize side = sizeOf(heif, embedded);
        const qint64 pixels = qint64(side.width()) * side.height();
        if (side.width() >= size.width() && side.height() >= size.height() && side.width() <= MOST_SIDE
            && side.height() <= MOST_SIDE && sameProportions(side, whole) && (!chosen || pixels < chosenPixels)) {
            if (chosen)
                heif.releaseHandle(chosen);
            chosen = embedded;
            chosenPixels = pixels;
        } else {
            heif.releaseHandle(embedded);
        }
    }
    return chosen;
}

QImage HeifThumbnail::read(const QSize& size)
{
    if (!photo || size.isEmpty())
        return QImage();
    const Library& heif = *library();
    heif_image_handle* embedded = embeddedFor(size);
    if (!embedded)
        return QImage();
    const bool alpha = heif.hasAlpha(embedded);
    const bool premultiplied = alpha && heif.premultiplied(embedded);
    heif_decoding_options* options = heif.allocOptions();
    // Deeper samples come as 8 bits, as the thumbnail keeps them.
    if (options && options->version >= 2)
        options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    const heif_error failure = heif.decode(embedded, &decoded, heif_colorspace_RGB,
                                           alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options);
    heif.freeOptions(options);
    heif.releaseHandle(embedded);
    if (failure.code != heif_error_Ok || !decoded)
        return QImage();

    int stride = 0;
    const uint8_t* pixels = heif.plane(decoded, heif_channel_interleaved, &stride);
    const QSize side(heif.imageWidth(decoded, heif_channel_interleaved),
                     heif.imageHeight(decoded, heif_channel_interleaved));
    QImage picture;
    // Its crop, applied on decoding, could still change its proportions.
    if (pixels && stride > 0 && sameProportions(side, uprightSize())) {
        const QImage wrapped(pixels, side.width(), side.height(), stride,
                             !alpha             ? QImage::Format_RGB888
                                 : premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                                 : QImage::Format_RGBA8888);
        // Converted, the pixels are copied out of the library's picture before it goes.
        picture = wrapped.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    heif.releaseImage(decoded);
    return picture;
}
