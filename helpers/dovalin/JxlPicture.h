#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

// A JPEG XL picture decoded by the JPEG XL library itself, in as little memory as it
// allows: the file mapped, not copied; the output one 8-bit buffer, scaled only once the
// decoder has let go of its own; its turn applied to the small picture. With an alpha
// channel the library (0.7) holds some 35 bytes a pixel for a lossy picture and 21 for a
// lossless one, so that a 12-megapixel picture fits in a child's ceiling only this way. Outside code decoding a user's file: call
// read() only in a bounded child, once per process (it sets how malloc and new threads
// take memory there).
class JxlPicture
{
public:
    explicit JxlPicture(const QString& path);
    ~JxlPicture();
    JxlPicture(const JxlPicture&) = delete;
    JxlPicture& operator=(const JxlPicture&) = delete;

    // Opens the file (a regular one) and reads its headers; false, with the reason, when
    // they cannot be read.
    bool measure();
    // The picture's size once turned upright.
    QSize uprightSize() const;
    // The memory its decoding takes, by measurement (peaks of pictures of 6 to 24
    // megapixels, lossy and lossless, with and without alpha).
    qint64 decodeBytes() const;

    // The picture turned upright and scaled to `size` (after turning), its first frame
    // where it has several, decoding on up to `threads` threads; a null image, with the
    // reason, when it cannot be read.
    QImage read(const QSize& size, int threads);

    QString errorString() const { return error; }

private:
    QFile file;
    const uchar* bytes = nullptr;
    qint64 length = 0;
    QSize stored;
    int orientation = 1;
    int colourChannels = 3;
    int extraChannels = 0;
    bool alpha = false;
    // Stored in its own colours, as a lossless picture is (not in the lossy coding's).
    bool ownColours = false;
    // A JPEG kept whole, whose picture is coded as the JPEG was: lossy.
    bool keptJpeg = false;
    QString error;
};
