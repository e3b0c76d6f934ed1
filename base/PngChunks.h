#pragma once

#include <QSize>

class QIODevice;

// What the chunks of a PNG or MNG file cost before a decoder reads them: the header's
// size, the largest picture an MNG embeds, and the bytes of the text chunks (tEXt,
// zTXt, iTXt) once inflated, which the image reader inflates whole to measure the
// picture. Walks chunk headers only, each length checked against the device, and
// inflates text a piece at a time, counting no further than a bound.
class PngChunks
{
public:
    // Walks the file at the device's position and puts the position back; text is
    // counted up to a little beyond `mostTextBytes`.
    static PngChunks walk(QIODevice* device, qint64 mostTextBytes);

    // True when the file starts as a PNG or MNG and its chunks were walked to its end.
    bool isComplete() const { return complete; }
    // IHDR's size for a PNG, MHDR's frame size for an MNG; invalid when missing.
    QSize header() const { return headerSize; }
    // The pixels of the largest picture header (IHDR or JHDR) in the file.
    qint64 largestPicturePixels() const { return largestPixels; }
    // The text's bytes, inflated, up to the bound and a piece beyond.
    qint64 textBytes() const { return text; }

private:
    bool complete = false;
    QSize headerSize;
    qint64 largestPixels = 0;
    qint64 text = 0;
};
