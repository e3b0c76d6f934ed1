/*
 * Finds the largest sensor image in a TIFF-based file by walking its image directories
 * breadth-first. The walk starts from the offset in the header and queues each directory's
 * next-directory offset and its SubIFD offsets. Only directories whose photometric interpretation
 * is a colour filter array or linear raw count, at two bytes a sample. A seen-set skips repeated
 * offsets, and caps bound how many directories, entries and SubIFDs are read. TiffWords reads
 * words in the byte order the header names.
 */
#include "TiffImages.h"

#include "HeaderBytes.h"

#include <QSet>
#include <QVector>

namespace {

constexpr int mostDirectories = 64;
constexpr int mostEntries = 4096;
constexpr int mostSubDirectories = 64;

constexpr quint16 widthTag = 256;
constexpr quint16 heightTag = 257;
constexpr quint16 photometricTag = 262;
constexpr quint16 samplesTag = 277;
// The photometric interpretations of sensor data; previews are RGB or YCbCr.
constexpr quint32 colourFilterArray = 32803;
constexpr quint32 linearRaw = 34892;
constexpr quint16 subDirectoriesTag = 330;

class TiffWords
{
public:
    explicit TiffWords(bool big)
        : big(big)
    {
    }
    quint32 word(const QByteArray& bytes, int at) const
    {
        return big ? HeaderBytes::big16(bytes, at) : HeaderBytes::little16(bytes, at);
    }
    quint32 longWord(const QByteArray& bytes, int at) const
    {
        return big ? HeaderBytes::big32(bytes, at) : HeaderBytes::little32(bytes, at);
    }
    // An entry's first value, a SHORT (3) or a LONG (4 or IFD, 13).
    quint32 value(const QByteArray& entry) const
    {
        // An entry holds the tag at 0, type at 2, count at 4 and value at 8. A SHORT takes the
        // first two bytes of the value field, so reading 32 bits there would mix in padding on
        // big-endian files.
        return word(entry, 2) == 3 ? word(entry, 8) : longWord(entry, 8);
    }

private:
    bool big;
};

} // namespace

qint64 TiffImages::largestSensorBytes(QIODevice* device)
{
    const HeaderBytes in(device);
    const QByteArray head = in.at(0, 8);
    // "II" marks little-endian and "MM" big-endian; bytes 4 to 7 give the first directory's
    // offset.
    if (head.isEmpty() || !(head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4))))
        return 0;
    const TiffWords words(head[0] == 'M');
    QVector<quint32> pending{words.longWord(head, 4)};
    QSet<quint32> seen;
    qint64 largest = 0;
    // The cap counts distinct directories visited, so a long or looping chain still ends.
    while (!pending.isEmpty() && seen.size() < mostDirectories) {
        const quint32 offset = pending.takeFirst();
        // A zero offset ends a chain, and an offset already seen would loop.
        if (offset == 0 || seen.contains(offset))
            continue;
        seen.insert(offset);
        const QByteArray countBytes = in.at(offset, 2);
        if (countBytes.isEmpty())
            continue;
        const int count = qMin<int>(int(words.word(countBytes, 0)), mostEntries);
        // Reads twelve bytes per entry plus the four-byte offset of the next directory that
        // follows them.
        const QByteArray entries = in.at(qint64(offset) + 2, qint64(count) * 12 + 4);
        if (entries.isEmpty())
            continue;
        // Samples per pixel defaults to 1 when the directory omits the tag; width and height stay
        // 0 and add nothing.
        quint32 width = 0, height = 0, samples = 1;
        quint32 photometric = 0;
        for (int i = 0; i < count; ++i) {
            const QByteArray entry = entries.mid(i * 12, 12);
            const quint32 tag = words.word(entry, 0);
            const quint32 valueCount = words.longWord(entry, 4);
            if (tag == widthTag)
                width = words.value(entry);
            else if (tag == heightTag)
                height = words.value(entry);
            else if (tag == photometricTag)
                photometric = words.value(entry);
            else if (tag == samplesTag)
                samples = qMax<quint32>(1, words.value(entry));
            else if (tag == subDirectoriesTag && valueCount > 0) {
                // One SubIFD offset fits in the value field itself; a longer list lies at the
                // offset that field holds, four bytes per offset, and is read only up to
                // mostSubDirectories.
                if (valueCount == 1) {
                    pending << words.longWord(entry, 8);
                } else {
                    const int listed = int(qMin<quint32>(valueCount, mostSubDirectories));
                    const QByteArray list = in.at(words.longWord(entry, 8), qint64(listed) * 4);
                    // Loops over what was actually read, so a short read queues fewer offsets.
                    for (int j = 0; j * 4 < list.size(); ++j)
                        pending << words.longWord(list, j * 4);
                }
            }
        }
        if (photometric == colourFilterArray || photometric == linearRaw)
            largest = qMax(largest, HeaderBytes::samples(width, height, samples) * 2);
        // This next-directory offset continues the chain; zero is dropped at the top of the loop.
        pending << words.longWord(entries, count * 12);
    }
    return largest;
}
