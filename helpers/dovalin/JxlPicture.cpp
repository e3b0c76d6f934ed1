#include "JxlPicture.h"

#include "CheckedCount.h"
#include "DecoderLibraries.h"
#include "ExifOrientation.h"
#include "LibraryFunction.h"
#include "RegularFile.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>

namespace {

// Decoding threads at most: more add their stacks and scratch for little time.
constexpr int MOST_THREADS = 4;
// Blocks from this size on are mapped on their own and given back when freed, however
// many of that size came before: the decoder's many blocks of a few hundred kilobytes
// otherwise grow the heap, which keeps what is freed in it.
constexpr int OWN_MAPPING_BYTES = 128 * 1024;
// A decoding thread's stack: the library keeps its buffers on the heap.
constexpr size_t THREAD_STACK_BYTES = 1 << 20;

// The library is loaded only by the child that decodes, as libvips is: linked, it would
// lengthen every start of the helper. The functions used, found once loaded.
struct Library
{
    decltype(&JxlDecoderCreate) create = nullptr;
    decltype(&JxlDecoderDestroy) destroy = nullptr;
    decltype(&JxlDecoderSubscribeEvents) subscribe = nullptr;
    decltype(&JxlDecoderSetInput) setInput = nullptr;
    decltype(&JxlDecoderCloseInput) closeInput = nullptr;
    decltype(&JxlDecoderProcessInput) process = nullptr;
    decltype(&JxlDecoderGetBasicInfo) basicInfo = nullptr;
    decltype(&JxlDecoderGetBoxType) boxType = nullptr;
    decltype(&JxlDecoderSetKeepOrientation) keepOrientation = nullptr;
    decltype(&JxlDecoderSetUnpremultiplyAlpha) unpremultiply = nullptr;
    decltype(&JxlDecoderSetRenderSpotcolors) renderSpotColours = nullptr;
    decltype(&JxlDecoderSetPreferredColorProfile) preferProfile = nullptr;
    decltype(&JxlDecoderImageOutBufferSize) outBufferSize = nullptr;
    decltype(&JxlDecoderSetImageOutBuffer) setOutBuffer = nullptr;
    decltype(&JxlDecoderSetParallelRunner) setRunner = nullptr;
    decltype(&JxlThreadParallelRunnerCreate) createRunner = nullptr;
    decltype(&JxlThreadParallelRunnerDestroy) destroyRunner = nullptr;
    decltype(&JxlThreadParallelRunner) runner = nullptr;
};

// Null when the library cannot be loaded.
const Library* library()
{
    static const Library* ready = []() -> const Library* {
        void* decoder = ::dlopen(JXL_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        void* threads = ::dlopen(JXL_THREADS_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        static Library functions;
        if (!decoder || !threads || !findFunction(decoder, "JxlDecoderCreate", &functions.create)
            || !findFunction(decoder, "JxlDecoderDestroy", &functions.destroy)
            || !findFunction(decoder, "JxlDecoderSubscribeEvents", &functions.subscribe)
            || !findFunction(decoder, "JxlDecoderSetInput", &functions.setInput)
            || !findFunction(decoder, "JxlDecoderCloseInput", &functions.closeInput)
            || !findFunction(decoder, "JxlDecoderProcessInput", &functions.process)
            || !findFunction(decoder, "JxlDecoderGetBasicInfo", &functions.basicInfo)
            || !findFunction(decoder, "JxlDecoderGetBoxType", &functions.boxType)
            || !findFunction(decoder, "JxlDecoderSetKeepOrientation", &functions.keepOrientation)
            || !findFunction(decoder, "JxlDecoderSetUnpremultiplyAlpha", &functions.unpremultiply)
            || !findFunction(decoder, "JxlDecoderSetRenderSpotcolors", &functions.renderSpotColours)
            || !findFunction(decoder, "JxlDecoderSetPreferredColorProfile", &functions.preferProfile)
            || !findFunction(decoder, "JxlDecoderImageOutBufferSize", &functions.outBufferSize)
            || !findFunction(decoder, "JxlDecoderSetImageOutBuffer", &functions.setOutBuffer)
            || !findFunction(decoder, "JxlDecoderSetParallelRunner", &functions.setRunner)
            || !findFunction(threads, "JxlThreadParallelRunnerCreate", &functions.createRunner)
            || !findFunction(threads, "JxlThreadParallelRunnerDestroy", &functions.destroyRunner)
            || !findFunction(threads, "JxlThreadParallelRunner", &functions.runner))
            return nullptr;
        return &functions;
    }();
    return ready;
}

// A decoder and its threads, ended with it.
struct Decoder
{
    const Library& jxl;
    JxlDecoder* decoder = nullptr;
    void* runner = nullptr;

    Decoder(const Library& jxl, int threads)
        : jxl(jxl)
        , decoder(jxl.create(nullptr))
    {
        if (decoder && threads > 1) {
            runner = jxl.createRunner(nullptr, size_t(threads));
            if (runner)
                jxl.setRunner(decoder, jxl.runner, runner);
        }
    }
    ~Decoder() { end(); }
    // Gives back all the decoder holds.
    void end()
    {
        if (decoder)
            jxl.destroy(decoder);
        if (runner)
            jxl.destroyRunner(runner);
        decoder = nullptr;
        runner = nullptr;
    }
};

// The picture's colours in sRGB: a lossy picture (stored in the library's own colour
// space) is turned into it on output; any other keeps its own.
JxlColorEncoding standardColours(bool grey)
{
    JxlColorEncoding colours{};
    colours.color_space = grey ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
    colours.white_point = JXL_WHITE_POINT_D65;
    colours.primaries = JXL_PRIMARIES_SRGB;
    colours.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
    colours.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
    return colours;
}

QString unloaded()
{
    return QStringLiteral("the JPEG XL library could not be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()));
}

} // namespace

JxlPicture::JxlPicture(const QString& path)
    : file(path)
{
}

JxlPicture::~JxlPicture()
{
    if (bytes)
        file.unmap(const_cast<uchar*>(bytes));
}

bool JxlPicture::measure()
{
    const Library* loaded = library();
    if (!loaded) {
        error = unloaded();
        return false;
    }
    if (!openRegularFile(file)) {
        error = QStringLiteral("not a regular file, or it cannot be read");
        return false;
    }
    // Mapped, the file's bytes are read where they lie and count in no memory ceiling.
    length = file.size();
    bytes = length > 0 ? file.map(0, length) : nullptr;
    if (!bytes) {
        error = QStringLiteral("the file could not be mapped");
        return false;
    }
    Decoder headers(*loaded, 1);
    // Kept as stored, the size is that of the pixels decoded, before their turn. A JPEG
    // kept whole in the file has a box that rebuilds it, which encoders put after the
    // picture's headers: the boxes are walked to the end, the picture's data skipped
    // undecoded (some milliseconds).
    if (!headers.decoder || loaded->subscribe(headers.decoder, JXL_DEC_BASIC_INFO | JXL_DEC_BOX) != JXL_DEC_SUCCESS
        || loaded->keepOrientation(headers.decoder, JXL_TRUE) != JXL_DEC_SUCCESS
        || loaded->setInput(headers.decoder, bytes, size_t(length)) != JXL_DEC_SUCCESS) {
        error = QStringLiteral("no JPEG XL decoder");
        return false;
    }
    loaded->closeInput(headers.decoder);
    JxlBasicInfo info;
    bool measured = false;
    // Boxes are skipped unread; a file of more than these is no real one.
    for (int events = 0; events < 128 && !(measured && keptJpeg); ++events) {
        const JxlDecoderStatus status = loaded->process(headers.decoder);
        if (status == JXL_DEC_BOX) {
            JxlBoxType type;
            if (loaded->boxType(headers.decoder, type, JXL_FALSE) == JXL_DEC_SUCCESS
                && QByteArray(type, sizeof type) == "jbrd")
                keptJpeg = true;
        } else if (status == JXL_DEC_BASIC_INFO && !measured) {
            measured = loaded->basicInfo(headers.decoder, &info) == JXL_DEC_SUCCESS;
            if (!measured)
                break;
        } else {
            break;
        }
    }
    if (!measured) {
        error = QStringLiteral("its JPEG XL headers cannot be read");
        return false;
    }
    if (info.xsize == 0 || info.ysize == 0 || info.xsize > (1u << 30) || info.ysize > (1u << 30)) {
        error = QStringLiteral("its JPEG XL headers state no usable size");
        return false;
    }
    stored = QSize(int(info.xsize), int(info.ysize));
    orientation = int(info.orientation);
    extraChannels = int(qMin(info.num_extra_channels, 256u));
    colourChannels = int(qBound(1u, info.num_color_channels, 3u));
    alpha = info.alpha_bits > 0;
    ownColours = info.uses_original_profile;
    return true;
}

QSize JxlPicture::uprightSize() const
{
    return ExifOrientation::swapsSides(ExifOrientation::transformation(orientation)) ? stored.transposed() : stored;
}

qint64 JxlPicture::decodeBytes() const
{
    const qint64 pixels = CheckedCount::times(stored.width(), stored.height());
    // A lossless picture (modular, in its own colours rather than the lossy coding's)
    // is held by the library as 32-bit numbers for each channel of the whole picture,
    // beside the 8-bit output, and about a byte a pixel of its own scratch: a photo of
    // 4000 x 3300 with grain (the most any content cost) peaks at 283 MiB with alpha and
    // 219 MiB without, 21 and 16 bytes a pixel beyond the helper's own 18 MiB.
    if (ownColours && !keptJpeg)
        return CheckedCount::plus(
            CheckedCount::times(pixels, 4 * (colourChannels + extraChannels) + (alpha ? 4 : 3) + 1), 32 << 20);
    // Lossy (and a JPEG kept whole): alpha and other extra channels cost the library 35
    // bytes a pixel (34 measured), colour alone 8 (7), and the reserved but untouched
    // blocks some tens of megabytes.
    return CheckedCount::plus(CheckedCount::times(pixels, extraChannels > 0 ? 35 : 8), 16 << 20);
}

QImage JxlPicture::read(const QSize& size, int threads)
{
    const Library* loaded = library();
    if (!loaded || !bytes) {
        error = loaded ? QStringLiteral("not measured") : unloaded();
        return QImage();
    }
    const Library& jxl = *loaded;
    // What the ceiling counts is the memory reserved, not what is used: one malloc arena
    // for all threads, blocks above a few pages mapped and given back on their own, and
    // small stacks for the threads started from here on.
    ::mallopt(M_ARENA_MAX, 1);
    ::mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) == 0) {
        ::pthread_attr_setstacksize(&attributes, THREAD_STACK_BYTES);
        ::pthread_setattr_default_np(&attributes);
        ::pthread_attr_destroy(&attributes);
    }

    Decoder decoding(jxl, qBound(1, threads, MOST_THREADS));
    JxlDecoder* decoder = decoding.decoder;
    if (!decoder
        || jxl.subscribe(decoder, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        || jxl.keepOrientation(decoder, JXL_TRUE) != JXL_DEC_SUCCESS
        || jxl.unpremultiply(decoder, JXL_TRUE) != JXL_DEC_SUCCESS
        || jxl.renderSpotColours(decoder, JXL_FALSE) != JXL_DEC_SUCCESS
        || jxl.setInput(decoder, bytes, size_t(length)) != JXL_DEC_SUCCESS) {
        error = QStringLiteral("no JPEG XL decoder");
        return QImage();
    }
    jxl.closeInput(decoder);

    JxlBasicInfo info{};
    QImage whole;
    for (;;) {
        const JxlDecoderStatus status = jxl.process(decoder);
        if (status == JXL_DEC_BASIC_INFO) {
            if (jxl.basicInfo(decoder, &info) != JXL_DEC_SUCCESS
                || QSize(int(info.xsize), int(info.ysize)) != stored) {
                error = QStringLiteral("its JPEG XL headers changed");
                return QImage();
            }
        } else if (status == JXL_DEC_COLOR_ENCODING) {
            // Refused for a picture stored in its own colours, which it keeps.
            const JxlColorEncoding colours = standardColours(info.num_color_channels == 1);
            jxl.preferProfile(decoder, &colours);
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            // Grey pictures come as RGB too; rows are aligned as QImage aligns them.
            const bool alpha = info.alpha_bits > 0;
            const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
            whole = QImage(stored, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            size_t needed = 0;
            if (whole.isNull() || jxl.outBufferSize(decoder, &format, &needed) != JXL_DEC_SUCCESS
                || needed != size_t(whole.sizeInBytes())
                || jxl.setOutBuffer(decoder, &format, whole.bits(), needed) != JXL_DEC_SUCCESS) {
                error = QStringLiteral("no memory for the decoded JPEG XL picture");
                return QImage();
            }
        } else if (status == JXL_DEC_FULL_IMAGE) {
            // The first frame is the picture.
            break;
        } else if (status == JXL_DEC_NEED_MORE_INPUT) {
            error = QStringLiteral("the JPEG XL file ends early");
            return QImage();
        } else {
            error = QStringLiteral("the JPEG XL picture cannot be decoded");
            return QImage();
        }
    }
    decoding.end();
    if (whole.isNull()) {
        error = QStringLiteral("the JPEG XL picture cannot be decoded");
        return QImage();
    }

    const QImageIOHandler::Transformations turn = ExifOrientation::transformation(orientation);
    const QSize scaledStored = ExifOrientation::swapsSides(turn) ? size.transposed() : size;
    QImage picture = whole.scaled(scaledStored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    whole = QImage();
    picture = ExifOrientation::transformed(picture, turn);
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}
