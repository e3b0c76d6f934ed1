/*
 * Walks a PNG or MNG from its signature one eight-byte chunk header at a time, skipping each body
 * and its four-byte CRC, until IEND, MEND, a chunk that does not fit, or mostChunks chunks.
 * Picture headers set the size and the largest pixel count. Text chunks add their stored and
 * inflated bytes, which refusal() weighs against the bound.
 */
#include "PngChunks.h"

#include "BoundedInflate.h"
#include "HeaderBytes.h"

namespace {

// Far more chunks than any real file has; a file of more is refused.
constexpr int mostChunks = 1 << 20;
// The text chunk's fields before its text: keyword, language and translated keyword
// are short by the format's rules.
constexpr int mostTextHeadBytes = 4096;

// Ends in the same bytes as PNG's signature. A walk accepts either, and takes MHDR as the header
// only for this one.
const QByteArray mngSignature("\x8aMNG\r\n\x1a\n", 8);

QSize sizeAt(const QByteArray& body)
{
    if (body.size() < 8)
        return QSize();
    return HeaderBytes::pictureSize(HeaderBytes::big32(body, 0), HeaderBytes::big32(body, 4));
}

// Where the deflated text starts in a zTXt or iTXt chunk of `length` bytes at `body`;
// -1 when the text is stored as it is.
qint64 compressedTextStart(const HeaderBytes& in, const QByteArray& type, qint64 body, qint64 length)
{
    // Only the first bytes are read; a keyword without its zero among them is taken for stored
    // text.
    const QByteArray head = in.upTo(body, qMin<qint64>(length, mostTextHeadBytes));
    const int keywordEnd = head.indexOf('\0');
    if (keywordEnd < 0)
        return -1;
    // Example: the keyword "Title" ends at 5, so the deflated text begins at body + 7.
    if (type == "zTXt")
        return body + keywordEnd + 2; // the keyword, its end and the method
    // iTXt: the compression flag and method, then language and translated keyword.
    if (head.size() < keywordEnd + 3 || head[keywordEnd + 1] == 0)
        return -1;
    // Example: "a", flag, method, "en", an empty translation: keywordEnd 1, languageEnd 6,
    // translatedEnd 7, so the text starts at body + 8.
    const int languageEnd = head.indexOf('\0', keywordEnd + 3);
    const int translatedEnd = languageEnd < 0 ? -1 : head.indexOf('\0', languageEnd + 1);
    return translatedEnd < 0 ? -1 : body + translatedEnd + 1;
}

} // namespace

PngChunks PngChunks::walk(QIODevice* device, qint64 mostTextBytes)
{
    const HeaderBytes in(device);
    return walk(in, 0, in.size(), mostTextBytes);
}

PngChunks PngChunks::walk(const HeaderBytes& in, qint64 start, qint64 end, qint64 mostTextBytes)
{
    PngChunks chunks;
    chunks.mostText = mostTextBytes;
    const QByteArray signature = in.at(start, 8);
    const bool mng = signature == mngSignature;
    if (signature != PngChunks::signature() && !mng)
        return chunks;
    end = qMin(end, in.size());
    qint64 at = start + 8;
    for (int count = 0;; ++count) {
        const QByteArray head = at + 8 <= end ? in.at(at, 8) : QByteArray();
        if (head.isEmpty())
            return chunks;
        if (count == mostChunks) {
            chunks.tooManyChunks = true;
            return chunks;
        }
        const qint64 length = HeaderBytes::big32(head, 0);
        const QByteArray type = head.mid(4, 4);
        const qint64 body = at + 8;
        // The body and its CRC must lie both within the device and within the range; a chunk that
        // does not ends the walk without a refusal.
        if (!in.holds(body, length + 4) || body + length + 4 > end)
            return chunks;
        // An MNG's MHDR gives the frame size but no picture, so it can set the header yet counts
        // no pixels; each valid IHDR or JHDR counts.
        if (type == "IHDR" || type == "JHDR" || (mng && type == "MHDR")) {
            const QSize size = sizeAt(in.at(body, qMin<qint64>(length, 8)));
            const qint64 pixels = HeaderBytes::samples(quint64(size.width()), quint64(size.height()));
            if (type != "MHDR" && size.isValid())
                chunks.largestPixels = qMax(chunks.largestPixels, pixels);
            if (chunks.headerSize.isEmpty() && (mng ? type == "MHDR" : type == "IHDR"))
                chunks.headerSize = size;
        } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            // The stored length counts even once the budget is spent, so the total keeps growing
            // past the bound as more text chunks follow.
            chunks.text += length;
            const qint64 deflated = type == "tEXt" ? -1 : compressedTextStart(in, type, body, length);
            if (deflated >= 0 && chunks.text <= mostTextBytes)
                chunks.text += BoundedInflate::size(in, deflated, body + length - deflated,
                                                    mostTextBytes - chunks.text, BoundedInflate::Wrapping::Zlib);
        } else if (type == "IEND" || type == "MEND") {
            return chunks;
        }
        // Example: an IHDR of length 13 at 8 has its body at 16, so the next header is at 33.
        at = body + length + 4;
    }
}

const QList<QByteArray>& PngChunks::thumbnailChunks()
{
    static const QList<QByteArray> chunks{"IHDR", "PLTE", "tRNS", "pHYs", "oFFs", "IDAT", "IEND"};
    return chunks;
}

QByteArray PngChunks::firstChunkOutside(QIODevice* device, const QList<QByteArray>& known)
{
    const HeaderBytes in(device);
    if (in.at(0, 8) != signature())
        return QByteArray();
    // The loop ends only at an unreadable header, a type outside `known`, or IEND, which is
    // returned as unknown unless `known` holds it.
    for (qint64 at = 8;;) {
        const QByteArray head = in.at(at, 8);
        if (head.isEmpty())
            return QByteArray();
        const QByteArray type = head.mid(4, 4);
        if (!known.contains(type))
            return type;
        if (type == "IEND")
            return QByteArray();
        at += 8 + qint64(HeaderBytes::big32(head, 0)) + 4;
    }
}

QString PngChunks::refusal() const
{
    if (tooManyChunks)
        return QStringLiteral("more than %1 chunks").arg(mostChunks);
    // Too many chunks is told first; a bound of 1048576 bytes reads as 1024 KB.
    if (text > mostText)
        return QStringLiteral("text chunks of more than %1 KB").arg(mostText / 1024);
    return QString();
}
