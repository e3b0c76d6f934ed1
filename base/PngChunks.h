#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

class HeaderBytes;
class QIODevice;

// What the chunks of a PNG or MNG file cost before a decoder reads them: the header's
// size, the largest picture an MNG embeds, and the bytes of the text chunks (tEXt,
// zTXt, iTXt) once inflated, which the image reader inflates whole to measure the
// picture. Walks chunk headers only, each length checked against the device, and
// inflates text a piece at a time, counting no further than a bound.
class PngChunks
{
public:
    // The eight bytes a PNG file begins with.
    static QByteArray signature() { return QByteArray("\x89PNG\r\n\x1a\n", 8); }

    // Walks the file at the device's position and puts the position back; text is
    // counted up to a little beyond `mostTextBytes`.
    static PngChunks walk(QIODevice* device, qint64 mostTextBytes);
    // The same for the PNG or MNG at [start, end) of `in`: a picture another file holds.
    static PngChunks walk(const HeaderBytes& in, qint64 start, qint64 end, qint64 mostTextBytes);
    // The chunks of a helper's thumbnail: its own encoder's, or Qt's writer's for a
    // picture without text or colour profile (saveImageAtomically). Any other (text a
    // reader would inflate and keep, a colour profile, a chunk nobody knows) is no
    // thumbnail of ours.
    static const QList<QByteArray>& thumbnailChunks();
    // The type of the first chunk of the PNG at the device's position that `known` does
    // not hold, up to IEND or the end of the device; empty when every chunk is known.
    // Walks chunk headers only and puts the position back.
    static QByteArray firstChunkOutside(QIODevice* device, const QList<QByteArray>& known);

    // Why the picture is not to be decoded: text beyond the bound, or more chunks than
    // are walked, past which text would go uncounted; empty when it may be.
    QString refusal() const;
    // IHDR's size for a PNG, MHDR's frame size for an MNG; invalid when missing.
    QSize header() const { return headerSize; }
    // The pixels of the largest picture header (IHDR or JHDR) in the file.
    qint64 largestPicturePixels() const { return largestPixels; }
    // The text's bytes, inflated, up to the bound and a piece beyond.
    qint64 textBytes() const { return text; }

private:
    bool tooManyChunks = false;
    qint64 mostText = 0;
    QSize headerSize;
    qint64 largestPixels = 0;
    qint64 text = 0;
};
