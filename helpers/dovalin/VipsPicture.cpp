// Before any Qt header: GLib's headers name members "signals", a word Qt's define.
#include <libheif/heif.h>
#include <vips/vips.h>

#include "VipsPicture.h"

#include "CheckedCount.h"
#include "DecoderLibraries.h"
#include "ImageFormatTable.h"
#include "LibraryFunction.h"

#include <QFile>

#include <dlfcn.h>

#include <thread>
#include <utility>

namespace VipsPicture {

namespace {

// libvips and the libraries it links (a hundred, most for formats never read here)
// are loaded only by the child that reads with it: linked, they would lengthen every
// start of the helper many times over. The functions used, found once loaded.
struct Library
{
    decltype(&vips_init) init = nullptr;
    decltype(&vips_block_untrusted_set) blockUntrusted = nullptr;
    decltype(&vips_cache_set_max) setCacheMax = nullptr;
    decltype(&vips_concurrency_set) setConcurrency = nullptr;
    decltype(&vips_error_buffer) errorBuffer = nullptr;
    decltype(&vips_error_clear) errorClear = nullptr;
    decltype(&vips_thumbnail) thumbnail = nullptr;
    decltype(&vips_thumbnail_image) thumbnailImage = nullptr;
    decltype(&vips_colourspace) colourspace = nullptr;
    decltype(&vips_cast_uchar) castUchar = nullptr;
    decltype(&vips_extract_band) extractBand = nullptr;
    decltype(&vips_image_hasalpha) hasAlpha = nullptr;
    decltype(&vips_image_write_to_memory) writeToMemory = nullptr;
    decltype(&vips_image_new_from_file) openFile = nullptr;
    decltype(&vips_image_get_orientation_swap) swapsSides = nullptr;
    decltype(&vips_version) version = nullptr;
    decltype(&g_module_open) openModule = nullptr;
    decltype(&g_log_set_handler) setLogHandler = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    // The folder of libvips' modules.
    QByteArray modules;
};

// Its warnings (a colour profile it ignores) say nothing of the thumbnail: the line of a
// picture that failed carries the reason.
void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

// The folder of libvips' modules, beside the library as its packages install them.
QByteArray moduleFolder(const Library& functions)
{
    Dl_info library;
    if (!::dladdr(reinterpret_cast<void*>(functions.init), &library) || !library.dli_fname)
        return QByteArray();
    const QByteArray path(library.dli_fname);
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray();
    return path.left(slash) + "/vips-modules-" + QByteArray::number(functions.version(0)) + '.'
        + QByteArray::number(functions.version(1));
}

// Loaders libvips does not fuzz stay off. Set again after a module is loaded, for the
// loaders it adds.
void blockUntrusted(const Library& functions)
{
    functions.blockUntrusted(TRUE);
}

// Loaded and started on first use, in the child that decodes: libvips starts threads,
// and the helper forks its children only while it runs none. Null when it cannot be.
const Library* library()
{
    static const Library* ready = []() -> const Library* {
        void* handle = ::dlopen(VIPS_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        static Library functions;
        if (!handle || !findFunction(handle, "vips_init", &functions.init)
            || !findFunction(handle, "vips_block_untrusted_set", &functions.blockUntrusted)
            || !findFunction(handle, "vips_cache_set_max", &functions.setCacheMax)
            || !findFunction(handle, "vips_concurrency_set", &functions.setConcurrency)
            || !findFunction(handle, "vips_error_buffer", &functions.errorBuffer)
            || !findFunction(handle, "vips_error_clear", &functions.errorClear)
            || !findFunction(handle, "vips_thumbnail", &functions.thumbnail)
            || !findFunction(handle, "vips_thumbnail_image", &functions.thumbnailImage)
            || !findFunction(handle, "vips_colourspace", &functions.colourspace)
            || !findFunction(handle, "vips_cast_uchar", &functions.castUchar)
            || !findFunction(handle, "vips_extract_band", &functions.extractBand)
            || !findFunction(handle, "vips_image_hasalpha", &functions.hasAlpha)
            || !findFunction(handle, "vips_image_write_to_memory", &functions.writeToMemory)
            || !findFunction(handle, "vips_image_new_from_file", &functions.openFile)
            || !findFunction(handle, "vips_image_get_orientation_swap", &functions.swapsSides)
            || !findFunction(handle, "vips_version", &functions.version) || !findFunction(handle, "g_module_open", &functions.openModule)
            || !findFunction(handle, "g_log_set_handler", &functions.setLogHandler)
            || !findFunction(handle, "g_free", &functions.free) || !findFunction(handle, "g_object_unref", &functions.unref))
            return nullptr;
        // Started, libvips loads every module of its folder: those of PDF, slides and
        // ImageMagick too, whose loaders stay blocked here as not fuzzed, with the many
        // libraries they link, which cost a phone photo's thumbnail a tenth of its time
        // and megabytes beside its decoding. Sent to a folder that is not there, it loads
        // none; the module of the format read is loaded after it (formatReady).
        functions.modules = moduleFolder(functions);
        qputenv("VIPSHOME", QByteArrayLiteral("/nonexistent/vorenda-no-vips-modules"));
        if (functions.modules.isEmpty() || functions.init("dovalin") != 0)
            return nullptr;
        blockUntrusted(functions);
        functions.setLogHandler("VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                                dropMessage, nullptr);
        // One picture per child: nothing is worth keeping for a second.
        functions.setCacheMax(0);
        return &functions;
    }();
    return ready;
}

// Loads the module of libvips named `name` from its folder, with the loaders it adds
// blocked as the others are.
bool loadModule(const Library& vips, const char* name)
{
    const bool loaded = vips.openModule((vips.modules + '/' + name).constData(), G_MODULE_BIND_LAZY) != nullptr;
    blockUntrusted(vips);
    return loaded;
}

// libvips with the module that reads `format` (as BoundedImageReader names it) loaded,
// for HEIF and AVIF, or null. It is loaded only for their pictures: with the HEIF
// library and the codecs it starts, it took a large PNG's child a few hundredths of a
// second. A module that cannot be loaded leaves its formats unread, with libvips'
// reason on the picture's line.
const Library* formatReady(const QByteArray& format)
{
    const Library* vips = library();
    if (!vips)
        return nullptr;
    if (readsAlways(format)) {
        static const bool heif = [vips] {
            // The module links the HEIF library.
            void* handle = ::dlopen(HEIF_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
            decltype(&heif_init) startHeif = nullptr;
            if (!handle || !findFunction(handle, "heif_init", &startHeif))
                return false;
            loadModule(*vips, "vips-heif.so");
            // The HEIF image plug-in ends the HEIF library's decoders when it is done
            // with a file (it may have asked about one already); libvips takes them as
            // started. Started here once more, and never ended, they stay.
            startHeif(nullptr);
            return true;
        }();
        return heif ? vips : nullptr;
    }
    return vips;
}

// The threads libvips is given for a picture of `format` when `cores` are free. PNG,
// TIFF and WebP are decoded in order on one thread: a second scales meanwhile, and more
// only wait, each with buffers of its own (a large PNG, TIFF or WebP took 2 to 8 %
// longer on eight than on two, and up to a third more memory). HEIF's and AVIF's
// decoders take all.
int threadsFor(const QByteArray& format, int cores)
{
    if (reads(format) && !readsAlways(format))
        return qMin(cores, 2);
    return cores;
}

QString notLoaded()
{
    return QStringLiteral("libvips or its module for the format could not be loaded: %1")
        .arg(QString::fromLocal8Bit(::dlerror()));
}

QString failure(const Library& vips, const char* what)
{
    QString text = QString::fromUtf8(vips.errorBuffer()).trimmed();
    vips.errorClear();
    return text.isEmpty() ? QString::fromLatin1(what) : text;
}

// The HEIF or AVIF picture uprightSize() opened, kept for read() of the same file: the
// HEIF library copies the file's coded data at each opening, and libvips' thumbnail of
// the file would open it twice more. Let go of by read(), or by the next uprightSize().
struct KeptPicture
{
    QString path;
    VipsImage* image = nullptr;
};

KeptPicture& keptPicture()
{
    static KeptPicture kept;
    return kept;
}

// Unrefs the images it holds when it ends.
struct Images
{
    const Library& vips;
    VipsImage* images[5] = {};
    ~Images()
    {
        for (VipsImage* image : images)
            if (image)
                vips.unref(image);
    }
};

} // namespace

void startLoading()
{
    // The loader takes one dlopen() at a time: library() waits for this one, or finds
    // the library loaded. Detached, the thread ends with the child at the latest.
    std::thread([] { ::dlopen(VIPS_LIBRARY, RTLD_LAZY | RTLD_LOCAL); }).detach();
}

QSize uprightSize(const QString& path, const QByteArray& format, QString* error)
{
    const Library* loaded = formatReady(format);
    if (!loaded) {
        *error = notLoaded();
        return QSize();
    }
    const Library& vips = *loaded;
    Images held{vips};
    // Opened, a picture is only measured: its pixels are decoded when asked for, in
    // order, as libvips' thumbnail of the file reads them.
    VipsImage*& picture = held.images[0];
    picture = vips.openFile(QFile::encodeName(path).constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    if (!picture) {
        *error = failure(vips, "libvips could not read it");
        return QSize();
    }
    const QSize stored(picture->Xsize, picture->Ysize);
    const QSize upright = vips.swapsSides(picture) ? stored.transposed() : stored;
    // Its decoder scales nothing while reading (the embedded picture, where one fits, was
    // taken before by HeifThumbnail): the picture opened here is the one read.
    if (readsAlways(format)) {
        KeptPicture& kept = keptPicture();
        if (kept.image)
            vips.unref(kept.image);
        kept.path = path;
        kept.image = picture;
        picture = nullptr;
    }
    return upright;
}

bool reads(const QByteArray& format)
{
    const ImageFormat* known = ImageFormatTable::byName(format);
    return known && (known->route == ImageRoute::LibvipsWhenLarge || known->route == ImageRoute::LibvipsAlways);
}

bool readsAlways(const QByteArray& format)
{
    const ImageFormat* known = ImageFormatTable::byName(format);
    return known && known->route == ImageRoute::LibvipsAlways;
}

qint64 decodeBytes(const QByteArray& format, const QSize& size)
{
    const qint64 pixels = CheckedCount::times(qMax(0, size.width()), qMax(0, size.height()));
    return readsAlways(format) ? CheckedCount::times(pixels, 17) / 2 : CheckedCount::plus(pixels, 32 << 20);
}

QImage read(const QString& path, const QByteArray& format, const QSize& size, int threads, QString* error)
{
    const Library* loaded = formatReady(format);
    if (!loaded) {
        *error = notLoaded();
        return QImage();
    }
    const Library& vips = *loaded;
    vips.setConcurrency(threadsFor(format, qMax(1, threads)));
    Images held{vips};
    VipsImage*& thumbnail = held.images[0];
    VipsImage*& colours = held.images[1];
    VipsImage*& bytes = held.images[2];
    VipsImage*& bands = held.images[3];
    KeptPicture& kept = keptPicture();
    VipsImage*& opened = held.images[4];
    if (kept.image && kept.path == path)
        std::swap(opened, kept.image);
    // Scaled to the size asked, which keeps the proportions already.
    const int failed = opened ? vips.thumbnailImage(opened, &thumbnail, size.width(), "height", size.height(), "size",
                                                    VIPS_SIZE_FORCE, nullptr)
                              : vips.thumbnail(QFile::encodeName(path).constData(), &thumbnail, size.width(),
                                               "height", size.height(), "size", VIPS_SIZE_FORCE, nullptr);
    if (failed != 0) {
        *error = failure(vips, "libvips could not read it");
        return QImage();
    }
    // Grey, CMYK and 16-bit pictures become 8-bit sRGB, with their alpha.
    if (vips.colourspace(thumbnail, &colours, VIPS_INTERPRETATION_sRGB, nullptr) != 0
        || vips.castUchar(colours, &bytes, nullptr) != 0) {
        *error = failure(vips, "libvips could not convert it");
        return QImage();
    }
    const bool alpha = vips.hasAlpha(bytes);
    const int wanted = alpha ? 4 : 3;
    if (bytes->Bands < wanted || vips.extractBand(bytes, &bands, 0, "n", wanted, nullptr) != 0) {
        *error = failure(vips, "libvips gave no colour picture");
        return QImage();
    }
    size_t length = 0;
    void* memory = vips.writeToMemory(bands, &length);
    const int width = bands->Xsize;
    const int height = bands->Ysize;
    if (!memory || length != size_t(width) * size_t(height) * size_t(wanted)) {
        vips.free(memory);
        *error = failure(vips, "libvips gave no picture");
        return QImage();
    }
    const QImage wrapped(static_cast<const uchar*>(memory), width, height, width * wanted,
                         alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QImage picture = wrapped.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    vips.free(memory);
    return picture;
}

} // namespace VipsPicture
