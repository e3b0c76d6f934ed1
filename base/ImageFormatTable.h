#pragma once

#include <QByteArray>
#include <QList>

// How the image helper reads a picture of a format.
enum class ImageRoute {
    // Qt's image reader and its plug-ins.
    ImageReader,
    // libvips where the picture is large (PNG, TIFF, WebP): it decodes row by row or
    // scaled; the image reader below that.
    LibvipsWhenLarge,
    // libvips whatever the size (HEIF, AVIF): their image plug-ins decode the whole
    // picture into buffers of 16 bits a sample where a phone embeds a small one beside it.
    LibvipsAlways,
    // The JPEG XL library itself.
    JxlLibrary
};

// What is known of one picture format beyond what Qt's image reader tells.
struct ImageFormat
{
    // The names Qt's image reader and file suffixes give it (lower case); the first is
    // the one it goes by.
    QList<QByteArray> names;
    // Read by Qt itself or the plug-ins it comes with: known without loading every
    // image plug-in (and the libraries they link), which takes far longer than making
    // one thumbnail with the few a photo needs.
    bool ownReader = false;
    // Its decoder takes the file in whole; Qt's own readers and TIFF's read what they
    // need through the device.
    bool takesFileWhole = true;
    // The bytes its decoder holds for each pixel of the picture: the picture's own
    // (0), twice them (-2: GIF keeps a second frame to draw the next one on, TIFF and
    // PSD decode into buffers of their own before the picture), or as many as this:
    // HEIF, AVIF and JPEG XL decode up to 16 bits a sample into a buffer of their
    // library, then convert; EXR decodes floats; camera RAW keeps the sensor's samples
    // and four 16-bit channels besides the picture.
    int decodingBytesPerPixel = 0;
    // Never read, whatever a file is named: PostScript, which its reader runs as a
    // program in Ghostscript.
    bool refused = false;
    // The image plug-in that reads it, where its file tells without loading every
    // plug-in whether it is read: those of the formats photos come in.
    const char* plugin = nullptr;
    ImageRoute route = ImageRoute::ImageReader;
    // Whether a file's first bytes (see ImageFormatTable::headBytes) are of this format;
    // null where only the image reader tells.
    bool (*startsFile)(const QByteArray& head) = nullptr;
    // The pixels the first bytes of a file of this format state, 0 where they state none
    // (an animation, or a format whose size lies further in); null for a format whose
    // first bytes never do.
    quint64 (*statedPixels)(const QByteArray& head) = nullptr;

    QByteArray name() const { return names.value(0); }
};

// Every picture format read apart, in one table: its names, how its files begin and
// how it is read. Sizes in first bytes are a file's own word: they are counted in
// unsigned 64 bits, which hold the product of any two 32-bit sides.
namespace ImageFormatTable {

// The first bytes of a file that tell its format here.
constexpr int headBytes = 32;

// The format of `name` (lower case), by any of its names; null for one not in the table.
const ImageFormat* byName(const QByteArray& name);
// The format whose files begin with `head` (headBytes or fewer); null where no format
// of the table tells its files by their first bytes.
const ImageFormat* byFirstBytes(const QByteArray& head);
// The pixels the first bytes `head` of a file state; 0 where they state none.
quint64 statedPixels(const QByteArray& head);
// Whether `head` begins a file of the format `name`.
bool startsFile(const QByteArray& head, const QByteArray& name);
// Every name of the formats the image helper reads without a plug-in: Qt's own readers
// and SVG, which it draws once sanitised (no image plug-in of SVG is ever loaded).
QList<QByteArray> namesReadWithoutPlugin();

} // namespace ImageFormatTable
