// Before any Qt header: GLib's headers name members "signals", a word Qt's define.
#include <libheif/heif.h>
#include <vips/vips.h>

#include "VipsPicture.h"

#include <QFile>

namespace VipsPicture {

namespace {

// Its warnings (a colour profile it ignores) say nothing of the thumbnail: the line of a
// picture that failed carries the reason.
void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

// Started on first use, in the child that decodes: libvips starts threads, and the
// helper forks its children only while it runs none.
bool started()
{
    static const bool ready = [] {
        if (VIPS_INIT("dovalin") != 0)
            return false;
        // The HEIF image plug-in ends the HEIF library's decoders when it is done with
        // a file (it may have asked about one already); libvips takes them as started.
        // Started here once more, and never ended, they stay.
        heif_init(nullptr);
        // Loaders libvips does not fuzz stay off; JPEG XL's is among them, but its
        // decoding library is the one Qt's image plug-in would run on the same file.
        vips_block_untrusted_set(TRUE);
        vips_operation_block_set("VipsForeignLoadJxl", FALSE);
        g_log_set_handler("VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                          dropMessage, nullptr);
        // One picture per child: nothing is worth keeping for a second.
        vips_cache_set_max(0);
        return true;
    }();
    return ready;
}

QString failure(const char* what)
{
    QString text = QString::fromUtf8(vips_error_buffer()).trimmed();
    vips_error_clear();
    return text.isEmpty() ? QString::fromLatin1(what) : text;
}

// Unrefs the images handed to it when it ends.
struct Images
{
    VipsImage* images[4] = {};
    ~Images()
    {
        for (VipsImage* image : images)
            if (image)
                g_object_unref(image);
    }
};

} // namespace

bool reads(const QByteArray& format)
{
    return readsAlways(format) || format == "png" || format == "tiff" || format == "webp";
}

bool readsAlways(const QByteArray& format)
{
    return format == "heif" || format == "heic" || format == "avif" || format == "jxl";
}

qint64 decodeBytes(const QByteArray& format, const QSize& size)
{
    const qint64 pixels = qint64(qMax(0, size.width())) * qint64(qMax(0, size.height()));
    return readsAlways(format) ? pixels * 17 / 2 : pixels + (32 << 20);
}

QImage read(const QString& path, const QSize& size, int threads, QString* error)
{
    if (!started()) {
        *error = failure("libvips did not start");
        return QImage();
    }
    vips_concurrency_set(qMax(1, threads));
    Images held;
    VipsImage*& thumbnail = held.images[0];
    VipsImage*& colours = held.images[1];
    VipsImage*& bytes = held.images[2];
    VipsImage*& bands = held.images[3];
    // Scaled to the size asked, which keeps the proportions already.
    if (vips_thumbnail(QFile::encodeName(path).constData(), &thumbnail, size.width(), "height", size.height(), "size",
                       VIPS_SIZE_FORCE, nullptr)
        != 0) {
        *error = failure("libvips could not read it");
        return QImage();
    }
    // Grey, CMYK and 16-bit pictures become 8-bit sRGB, with their alpha.
    if (vips_colourspace(thumbnail, &colours, VIPS_INTERPRETATION_sRGB, nullptr) != 0
        || vips_cast_uchar(colours, &bytes, nullptr) != 0) {
        *error = failure("libvips could not convert it");
        return QImage();
    }
    const bool alpha = vips_image_hasalpha(bytes);
    const int wanted = alpha ? 4 : 3;
    if (bytes->Bands < wanted || vips_extract_band(bytes, &bands, 0, "n", wanted, nullptr) != 0) {
        *error = failure("libvips gave no colour picture");
        return QImage();
    }
    size_t length = 0;
    void* memory = vips_image_write_to_memory(bands, &length);
    const int width = vips_image_get_width(bands);
    const int height = vips_image_get_height(bands);
    if (!memory || length != size_t(width) * size_t(height) * size_t(wanted)) {
        g_free(memory);
        *error = failure("libvips gave no picture");
        return QImage();
    }
    const QImage wrapped(static_cast<const uchar*>(memory), width, height, width * wanted,
                         alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QImage picture = wrapped.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    g_free(memory);
    return picture;
}

} // namespace VipsPicture
