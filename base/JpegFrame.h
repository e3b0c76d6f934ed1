#pragma once

#include <QByteArray>
#include <QSize>

class QIODevice;

// What the headers of a JPEG file tell before it is decoded: the picture's size, its
// EXIF block and the decoder's memory. A progressive file, or one whose first scan
// holds fewer components than the frame, is decoded into a buffer of the whole image's
// coefficients (128 bytes for every 8 x 8 block of every component, at full size
// whatever the output size) before a single pixel comes out. The one walker of JPEG
// headers: each segment's length checked against what the device holds.
class JpegFrame
{
public:
    // An EXIF block's first directory lies near its start; more of it is not kept.
    static constexpr qint64 mostExifBytes = 64 * 1024;

    // Reads the markers from the device's position up to the first scan and puts the
    // position back. A device that cannot seek reads as unknown.
    static JpegFrame inspect(QIODevice* device);

    // The bytes of the coefficient buffer: 0 for a file decoded scan line by scan
    // line; for headers that could not be read, the most a frame of `size` can need.
    qint64 coefficientBytes(const QSize& size) const;

    // The picture's size as its one frame header gives it; invalid when the headers
    // could not be read up to the first scan or hold more than one frame.
    QSize size() const { return known && frames == 1 ? frameSize : QSize(); }

    // The first EXIF block before the first scan (an APP1 segment's, after its
    // "Exif\0\0" mark), at most mostExifBytes of it; empty when there is none.
    QByteArray exif() const { return exifBlock; }

private:
    bool known = false;
    int frames = 0;
    QSize frameSize;
    bool wholeImage = false;
    qint64 coefficients = 0;
    QByteArray exifBlock;
};
