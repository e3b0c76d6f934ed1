/*
 * Finds one named entry of a zip file and measures the PNG inside it. It searches the file's last
 * 22 + 65535 bytes for the end record, then reads the entry count and central-directory offset
 * from it. It walks the central headers comparing names to entryName, then follows the matching
 * entry's local header to its data. A stored PNG has its chunks walked; a deflated one has only
 * its first 24 bytes inflated to read the IHDR sides. When no entry matches or a header fails,
 * Measure is returned as default-made.
 */
#include "ZipEntryPicture.h"

#include "BoundedInflate.h"
#include "HeaderBytes.h"
#include "PictureHeaders.h"
#include "PngChunks.h"

namespace {

// The end record, and a comment of at most 64 KB after it.
constexpr qint64 endRecordBytes = 22;
constexpr qint64 mostCommentBytes = 0xFFFF;
constexpr int mostEntries = 65536;
// The PNG signature and its header chunk up to the picture's sides.
constexpr int pngHeadBytes = 24;

constexpr quint32 stored = 0;
constexpr quint32 deflated = 8;

} // namespace

ZipEntryPicture::Measure ZipEntryPicture::read(QIODevice* device, const QByteArray& entryName)
{
    Measure measure;
    const HeaderBytes in(device);
    const qint64 tailStart = qMax<qint64>(0, in.size() - endRecordBytes - mostCommentBytes);
    const QByteArray tail = in.upTo(tailStart, in.size() - tailStart);
    // The last signature in the tail is taken as the end record.
    const int end = tail.lastIndexOf("PK\x05\x06");
    if (end < 0 || tail.size() < end + endRecordBytes)
        return measure;
    // Offset 10 holds the total entry count and offset 16 the directory's start; entries past the
    // cap are not looked at.
    const int entries = int(qMin<quint32>(HeaderBytes::little16(tail, end + 10), mostEntries));
    // The central directory is taken to end where the end record begins, so no header read runs
    // into it.
    const qint64 directoryEnd = tailStart + end;
    qint64 at = HeaderBytes::little32(tail, end + 16);
    for (int entry = 0; entry < entries && at + 46 <= directoryEnd; ++entry) {
        // A central header is 46 fixed bytes: method at 10, packed size at 20, inflated size at
        // 24, name, extra and comment lengths at 28, 30 and 32, local header offset at 42.
        const QByteArray head = in.at(at, 46);
        if (head.isEmpty() || !head.startsWith("PK\x01\x02"))
            return measure;
        const int nameBytes = int(HeaderBytes::little16(head, 28));
        // With a 16-byte name and no extra field or comment, the next header starts at at + 62.
        const qint64 next = at + 46 + nameBytes + HeaderBytes::little16(head, 30) + HeaderBytes::little16(head, 32);
        if (in.at(at + 46, nameBytes) != entryName) {
            at = next;
            continue;
        }
        const quint32 method = HeaderBytes::little16(head, 10);
        const qint64 packed = HeaderBytes::little32(head, 20);
        const qint64 local = HeaderBytes::little32(head, 42);
        const QByteArray localHead = in.at(local, 30);
        if (localHead.isEmpty() || !localHead.startsWith("PK\x03\x04") || (method != stored && method != deflated))
            return measure;
        // The local header's own name and extra lengths, at 26 and 28, may differ from the central
        // ones, so they are read again to reach the data.
        const qint64 data = local + 30 + HeaderBytes::little16(localHead, 26) + HeaderBytes::little16(localHead, 28);
        measure.entryBytes = HeaderBytes::little32(head, 24);
        if (method == stored) {
            // A stored PNG is walked in place, bounded to its packed bytes.
            const PngChunks png = PngChunks::walk(in, data, data + packed, PictureHeaders::mostTextBytes);
            measure.size = png.header();
            measure.refusal = png.refusal();
            return measure;
        }
        // 24 bytes cover the 8-byte signature, IHDR's length and type, and width and height at 16
        // and 20.
        const QByteArray png = BoundedInflate::start(in, data, packed, pngHeadBytes, BoundedInflate::Wrapping::Raw);
        if (png.size() != pngHeadBytes || !png.startsWith(PngChunks::signature()) || png.mid(12, 4) != "IHDR")
            return measure;
        measure.size = HeaderBytes::pictureSize(HeaderBytes::big32(png, 16), HeaderBytes::big32(png, 20));
        return measure;
    }
    return measure;
}
