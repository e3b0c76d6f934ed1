/*
 * Measures what an animated WebP decoder holds beside its picture. It checks for a VP8X header
 * with the animation flag, then walks the chunk headers from byte 12 to the RIFF's stated end or
 * the device's size, whichever is smaller. It keeps the largest ANMF frame and returns four bytes
 * a pixel for the canvas plus that frame.
 */
#include "WebpFrames.h"

#include "HeaderBytes.h"

namespace {

// More frames than an animation of any sense has: past them the file is not walked.
constexpr int mostChunks = 1 << 16;
constexpr quint8 animationFlag = 0x02;

// Sides in VP8X and ANMF are 24-bit little-endian and stored minus one.
quint32 little24(const QByteArray& bytes, int at)
{
    return HeaderBytes::little16(bytes, at) | quint32(quint8(bytes[at + 2])) << 16;
}

} // namespace

qint64 WebpFrames::animationBytes(QIODevice* device)
{
    const HeaderBytes in(device);
    const QByteArray head = in.at(0, 30);
    // Layout: "RIFF", size at 4, "WEBPVP8X" at 8, flags at 20, canvas width-1 at 24, height-1 at
    // 27.
    if (head.isEmpty() || !head.startsWith("RIFF") || head.mid(8, 8) != "WEBPVP8X"
        || !(quint8(head[20]) & animationFlag))
        return 0;
    // The RIFF size counts bytes after its first 8.
    const qint64 end = qMin<qint64>(in.size(), 8 + qint64(HeaderBytes::little32(head, 4)));
    qint64 largest = 0;
    qint64 at = 12;
    for (int count = 0; count < mostChunks && at + 8 <= end; ++count) {
        const QByteArray chunk = in.at(at, 8 + 12);
        if (chunk.isEmpty())
            break;
        const qint64 length = HeaderBytes::little32(chunk, 4);
        if (length > end - at - 8)
            break;
        if (chunk.startsWith("ANMF") && length >= 12) {
            // The ANMF payload starts with X and Y at three bytes each, so width-1 is at payload
            // byte 6 and height-1 at byte 9.
            largest = qMax(largest, HeaderBytes::samples(little24(chunk, 8 + 6) + 1, little24(chunk, 8 + 9) + 1));
        }
        // Chunks are padded to even length: a 13-byte chunk advances 8 + 13 + 1 = 22.
        at += 8 + length + (length & 1);
    }
    const qint64 canvas = HeaderBytes::samples(little24(head, 24) + 1, little24(head, 27) + 1);
    return 4 * (canvas + largest);
}
