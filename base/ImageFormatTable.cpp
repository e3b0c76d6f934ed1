/*
 * Keeps one static table of image formats, in the order they are tested, and answers lookups by
 * name or by a file's first bytes. Each entry holds its names, whether the program reads it
 * itself, whether its reader takes the file whole, a bytes-per-pixel figure, a plugin name and a
 * route. Entries can also carry optional functions that recognise the first bytes and read a
 * stated pixel count. byFirstBytes returns the first entry whose test accepts the head, so table
 * order settles overlaps. byName looks names up in a hash built once from the same table, holding
 * pointers into it.
 */
#include "ImageFormatTable.h"

#include "IsoBoxes.h"

#include <QHash>

namespace {

quint64 byteAt(const QByteArray& head, int at)
{
    return quint8(head.at(at));
}

quint64 bigEndian32(const QByteArray& head, int at)
{
    // Each byte is widened to quint64 before shifting, so shifting by 24 cannot reach a sign bit.
    return byteAt(head, at) << 24 | byteAt(head, at + 1) << 16 | byteAt(head, at + 2) << 8 | byteAt(head, at + 3);
}

quint64 littleEndian16(const QByteArray& head, int at)
{
    return byteAt(head, at) | byteAt(head, at + 1) << 8;
}

quint64 littleEndian24(const QByteArray& head, int at)
{
    return littleEndian16(head, at) | byteAt(head, at + 2) << 16;
}

bool isJpeg(const QByteArray& head)
{
    return head.startsWith("\xFF\xD8");
}

bool isPng(const QByteArray& head)
{
    return head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
}

// A PNG's size opens its first chunk, the header.
quint64 pngPixels(const QByteArray& head)
{
    // IHDR must be the first chunk: 8 signature bytes, a 4-byte length and a 4-byte type, then the
    // width at 16 and the height at 20.
    if (head.size() < 24 || head.mid(12, 4) != "IHDR")
        return 0;
    // Two 32-bit values multiply within 64 bits without overflow.
    return bigEndian32(head, 16) * bigEndian32(head, 20);
}

bool isWebp(const QByteArray& head)
{
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

// A still WebP's pixels as its first chunk states them (VP8X: the canvas; VP8L and
// VP8: the picture); none for an animation. Its first 30 bytes tell.
quint64 webpPixels(const QByteArray& head)
{
    if (head.size() < 30 || !isWebp(head))
        return 0;
    const QByteArray chunk = head.mid(12, 4);
    // Bit 0x02 of the flags byte marks an animation, which gets no count. The canvas sides are
    // stored minus one in 24 bits, so a stored 1919 gives 1920.
    if (chunk == "VP8X" && !(byteAt(head, 20) & 0x02))
        return (littleEndian24(head, 24) + 1) * (littleEndian24(head, 27) + 1);
    if (chunk == "VP8L" && byteAt(head, 20) == 0x2f) {
        // After the signature byte, 28 bits pack width minus one and height minus one, 14 bits
        // each.
        const quint64 bits = littleEndian16(head, 21) | littleEndian16(head, 23) << 16;
        return ((bits & 0x3fff) + 1) * ((bits >> 14 & 0x3fff) + 1);
    }
    // After three fixed bytes come the 16-bit sides, whose top two bits are masked off.
    if (chunk == "VP8 " && head.mid(23, 3) == "\x9d\x01\x2a")
        return (littleEndian16(head, 26) & 0x3fff) * (littleEndian16(head, 28) & 0x3fff);
    return 0;
}

// The brands of an ISO media file's leading `ftyp` box: its major one and those it is
// compatible with, as far as `head` holds them.
QList<QByteArray> fileTypeBrands(const QByteArray& head)
{
    const IsoBoxes boxes(head);
    const QVector<IsoBox> top = boxes.top(true);
    if (top.isEmpty() || top.first().type != "ftyp")
        return {};
    const IsoBox& fileType = top.first();
    // The major brand and its version, then the compatible brands.
    const QByteArray major = boxes.contents(fileType, 0, 8).left(4);
    if (major.isEmpty())
        return {};
    QList<QByteArray> brands{major};
    // The compatible brands follow the major brand and its 4-byte version, so reads fall at 8, 12,
    // 16 and on: with two brands held, the next read is at 12. The loop ends when contents gives
    // back an empty array.
    for (QByteArray brand = boxes.contents(fileType, 8, 4); !brand.isEmpty();
         brand = boxes.contents(fileType, 4 * (brands.size() + 1), 4))
        brands.append(brand);
    return brands;
}

bool hasBrand(const QByteArray& head, std::initializer_list<const char*> names)
{
    const QList<QByteArray> brands = fileTypeBrands(head);
    for (const char* name : names)
        if (brands.contains(name))
            return true;
    return false;
}

bool isAvif(const QByteArray& head)
{
    return hasBrand(head, {"avif", "avis"});
}

// An AVIF file names the brands of the HEIF container too: AVIF is asked first.
bool isHeif(const QByteArray& head)
{
    return hasBrand(head, {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"});
}

// A bare code stream or the container.
bool isJxl(const QByteArray& head)
{
    return head.startsWith("\xFF\x0A") || head.startsWith(QByteArray("\0\0\0\x0CJXL \r\n\x87\n", 12));
}

// Asked in this order by first bytes.
const QList<ImageFormat>& formats()
{
    // Built once on first use and never changed afterwards, so pointers into it stay valid.
    static const QList<ImageFormat> table = [] {
        using R = ImageRoute;
        QList<ImageFormat> all;
        const auto add = [&all](QList<QByteArray> names, bool own, bool whole, int bytes, const char* plugin,
                                ImageRoute route, bool (*starts)(const QByteArray&),
                                quint64 (*pixels)(const QByteArray&)) {
            ImageFormat format;
            format.names = std::move(names);
            format.ownReader = own;
            format.takesFileWhole = whole;
            format.decodingBytesPerPixel = bytes;
            format.plugin = plugin;
            format.route = route;
            format.startsFile = starts;
            format.statedPixels = pixels;
            all.append(format);
        };
        // Entries without a first-bytes test are found only by name.
        add({"jpeg", "jpg"}, true, false, 0, nullptr, R::ImageReader, isJpeg, nullptr);
        add({"png"}, true, false, 0, nullptr, R::LibvipsWhenLarge, isPng, pngPixels);
        for (const char* name : {"bmp", "ico"})
            add({name}, true, false, 0, nullptr, R::ImageReader, nullptr, nullptr);
        add({"svg", "svgz"}, true, false, 0, nullptr, R::ImageReader, nullptr, nullptr);
        add({"gif"}, true, false, -2, nullptr, R::ImageReader, nullptr, nullptr);
        for (const char* name : {"ppm", "pgm", "pbm", "xbm", "xpm"})
            add({name}, true, true, 0, nullptr, R::ImageReader, nullptr, nullptr);
        add({"tiff", "tif"}, false, false, -2, "libqtiff.so", R::LibvipsWhenLarge, nullptr, nullptr);
        add({"webp"}, false, true, 0, "libqwebp.so", R::LibvipsWhenLarge, isWebp, webpPixels);
        add({"psd", "psb"}, false, true, -2, nullptr, R::ImageReader, nullptr, nullptr);
        add({"avif", "avifs"}, false, true, 16, "kimg_avif.so", R::LibvipsAlways, isAvif, nullptr);
        add({"heif", "heic"}, false, true, 16, "kimg_heif.so", R::LibvipsAlways, isHeif, nullptr);
        add({"jxl"}, false, true, 16, "kimg_jxl.so", R::JxlLibrary, isJxl, nullptr);
        for (const char* name : {"exr", "raw"})
            add({name}, false, true, 24, nullptr, R::ImageReader, nullptr, nullptr);
        add({"eps", "epsf", "epsi"}, false, true, 0, nullptr, R::ImageReader, nullptr, nullptr);
        // Marks the last entry, the eps one, as refused; namesReadWithoutPlugin skips refused
        // entries.
        all.last().refused = true;
        return all;
    }();
    return table;
}

const QHash<QByteArray, const ImageFormat*>& byNames()
{
    static const QHash<QByteArray, const ImageFormat*> names = [] {
        QHash<QByteArray, const ImageFormat*> table;
        // No name appears in two entries, so no insert overwrites another.
        for (const ImageFormat& format : formats())
            for (const QByteArray& name : format.names)
                table.insert(name, &format);
        return table;
    }();
    return names;
}

} // namespace

namespace ImageFormatTable {

const ImageFormat* byName(const QByteArray& name)
{
    // An unknown name gives nullptr.
    return byNames().value(name);
}

const ImageFormat* byFirstBytes(const QByteArray& head)
{
    for (const ImageFormat& format : formats())
        if (format.startsFile && format.startsFile(head))
            return &format;
    return nullptr;
}

quint64 statedPixels(const QByteArray& head)
{
    const ImageFormat* format = byFirstBytes(head);
    // Zero when no format matches or the matching format states no count; only the PNG and WebP
    // entries have one.
    return format && format->statedPixels ? format->statedPixels(head) : 0;
}

bool startsFile(const QByteArray& head, const QByteArray& name)
{
    const ImageFormat* format = byName(name);
    // False for an unknown name or for a format without a first-bytes test, such as bmp.
    return format && format->startsFile && format->startsFile(head);
}

QList<QByteArray> namesReadWithoutPlugin()
{
    QList<QByteArray> names;
    for (const ImageFormat& format : formats())
        if (format.ownReader && !format.refused)
            names += format.names;
    return names;
}

} // namespace ImageFormatTable
