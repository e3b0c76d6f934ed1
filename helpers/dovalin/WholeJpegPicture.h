#pragma once

#include "JpegFrame.h"
#include "NamedFile.h"

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <functional>

// A photo Dovalin decodes in its own process, where no image plug-in runs: a JPEG file
// of one sequential frame, small enough to read whole, measured from its own headers
// and handed whole to a decoder that holds a known most; anything else is left to the
// image reader in a child.
class WholeJpegPicture
{
public:
    // Decodes the file's bytes at `target` (a size before turning); a null image leaves
    // the picture to the image reader.
    using Decoder = std::function<QImage(const QByteArray& file, const QSize& target)>;

    explicit WholeJpegPicture(const QString& path);
    WholeJpegPicture(const WholeJpegPicture&) = delete;
    WholeJpegPicture& operator=(const WholeJpegPicture&) = delete;

    // Opens the file (a regular one) and reads the frame and its EXIF turn; false, with
    // the reason, for a file that is not for the decoder.
    bool measure();
    // The picture's size once turned upright, and the turn its EXIF block gives.
    QSize uprightSize() const;
    QImageIOHandler::Transformations transformation() const { return turn; }

    // The picture at `target` (a size before turning, smaller than the picture) by
    // `decoder`, which holds at most `decoderBytes` besides the file, turned upright;
    // a null image, with the reason, when it is left to the image reader.
    QImage read(const QSize& target, const Decoder& decoder, qint64 decoderBytes);

    QString errorString() const { return error; }

private:
    NamedFile file;
    JpegFrame jpeg;
    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
    QString error;
};
