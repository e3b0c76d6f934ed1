/*
 * Finds the largest layer of a GIMP XCF file. It reads the version from the header tag ("file"
 * counts as 0, "vNNN" as NNN), then skips the image properties up to the end property. It then
 * follows the layer pointers, 4 or 8 bytes each by version, until a zero one, reading each layer's
 * width and height at its offset. A failed read, an unended property list or too many layers gives
 * -1.
 */
#include "XcfLayers.h"

#include "HeaderBytes.h"

namespace {

constexpr int mostProperties = 4096;
constexpr int mostLayers = 4096;

} // namespace

qint64 XcfLayers::largestLayerPixels(QIODevice* device)
{
    const HeaderBytes in(device);
    // "gimp xcf " and "file" or "v" and three digits, a zero, the canvas and its type.
    const QByteArray head = in.at(0, 14 + 12);
    // Byte 13 is the zero that ends the nine-byte magic and four-byte tag.
    if (head.isEmpty() || !head.startsWith("gimp xcf ") || head[13] != '\0')
        return -1;
    const QByteArray tag = head.mid(9, 4);
    int version = 0;
    if (tag != "file") {
        bool number = false;
        // "v011" yields 11 after dropping the 'v'.
        version = tag.mid(1).toInt(&number);
        if (tag[0] != 'v' || !number)
            return -1;
    }
    // From version 4 the precision follows the image type; from 11 offsets are 64-bit.
    qint64 at = 14 + 12 + (version >= 4 ? 4 : 0);
    const int pointerBytes = version >= 11 ? 8 : 4;

    bool ended = false;
    for (int count = 0; count < mostProperties; ++count) {
        const QByteArray property = in.at(at, 8);
        if (property.isEmpty())
            return -1;
        // Each property is a big-endian 32-bit type and length, followed by length bytes.
        const qint64 length = HeaderBytes::big32(property, 4);
        if (!in.holds(at + 8, length))
            return -1;
        at += 8 + length;
        // Type 0 ends the list; `at` is already past it, at the first layer pointer.
        if (HeaderBytes::big32(property, 0) == 0) {
            ended = true;
            break;
        }
    }
    if (!ended)
        return -1;

    qint64 largest = 0;
    for (int layer = 0; layer < mostLayers; ++layer) {
        const QByteArray pointer = in.at(at, pointerBytes);
        if (pointer.isEmpty())
            return -1;
        const quint64 offset = pointerBytes == 8 ? HeaderBytes::big64(pointer, 0) : HeaderBytes::big32(pointer, 0);
        // A zero pointer ends the layer list, so no layers yields 0.
        if (offset == 0)
            return largest;
        // An offset at or past the device's end yields no sides, and so -1.
        const QByteArray sides = offset < quint64(in.size()) ? in.at(qint64(offset), 8) : QByteArray();
        if (sides.isEmpty())
            return -1;
        largest = qMax(largest, HeaderBytes::samples(HeaderBytes::big32(sides, 0), HeaderBytes::big32(sides, 4)));
        at += pointerBytes;
    }
    // More layers than walked: their cost is unknown.
    return -1;
}
