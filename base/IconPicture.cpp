#include "IconPicture.h"

#include "HeaderBytes.h"
#include "PictureHeaders.h"
#include "PngChunks.h"

namespace {

// More RIFF chunks than an animated cursor has before its first frame.
constexpr int mostChunks = 4096;


// The first entry's picture of the icon file at `base`.
QSize iconAt(const HeaderBytes& in, qint64 base, qint64 end, QString* refusal)
{
    const QByteArray directory = in.at(base, 6 + 16);
    if (directory.isEmpty() || HeaderBytes::little16(directory, 0) != 0)
        return QSize();
    const quint32 type = HeaderBytes::little16(directory, 2);
    if ((type != 1 && type != 2) || HeaderBytes::little16(directory, 4) == 0)
        return QSize();
    const qint64 offset = HeaderBytes::little32(directory, 6 + 12);
    if (offset > end - base)
        return QSize();
    const QByteArray picture = in.at(base + offset, 24);
    if (picture.isEmpty() || base + offset + 24 > end)
        return QSize();
    if (picture.startsWith(PngChunks::signature())) {
        // Its text the PNG reader inflates whole, as a PNG file's.
        const PngChunks png = PngChunks::walk(in, base + offset, end, PictureHeaders::mostTextBytes);
        *refusal = png.refusal();
        return png.header();
    }
    // The info header's sides are signed; the height holds the picture and its mask.
    if (HeaderBytes::little32(picture, 0) < 12)
        return QSize();
    const qint32 width = qint32(HeaderBytes::little32(picture, 4));
    const qint32 height = qint32(HeaderBytes::little32(picture, 8));
    return HeaderBytes::pictureSize(width, height / 2);
}

} // namespace

QSize IconPicture::icoSize(QIODevice* device, QString* refusal)
{
    const HeaderBytes in(device);
    return iconAt(in, 0, in.size(), refusal);
}

QSize IconPicture::aniSize(QIODevice* device, QString* refusal)
{
    const HeaderBytes in(device);
    const QByteArray riff = in.at(0, 12);
    if (riff.isEmpty() || !riff.startsWith("RIFF") || riff.mid(8, 4) != "ACON")
        return QSize();
    const qint64 end = qMin<qint64>(in.size(), 8 + qint64(HeaderBytes::little32(riff, 4)));
    // The frames lie in a LIST of type "fram", each in an "icon" chunk.
    qint64 at = 12;
    qint64 listEnd = end;
    bool inFrames = false;
    for (int count = 0; count < mostChunks && at + 8 <= listEnd; ++count) {
        const QByteArray head = in.at(at, 12);
        if (head.size() < 8)
            return QSize();
        const qint64 length = HeaderBytes::little32(head, 4);
        if (length > listEnd - at - 8)
            return QSize();
        if (!inFrames && head.startsWith("LIST") && head.mid(8, 4) == "fram" && length >= 4) {
            listEnd = at + 8 + length;
            inFrames = true;
            at += 12;
            continue;
        }
        if (inFrames && head.startsWith("icon"))
            return iconAt(in, at + 8, at + 8 + length, refusal);
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1);
    }
    return QSize();
}
