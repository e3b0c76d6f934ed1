#pragma once

#include "JpegFrame.h"
#include "NamedFile.h"
#include "PictureHeaders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class SanitizedSvg;

// Measures one picture of a regular file or a device before decoding it, and decodes it
// at the size asked only when that needs no more than MaxDecodedImageBytes.
//
// It is measured from its own headers where its image reader would decode it to tell,
// or tells less than it decodes (see PictureHeaders); a FIFO named like a picture is not
// opened, as it would block the reader; JPEG decodes at an eighth step, SVG draws at the
// size asked, made safe by SanitizedSvg. A picture told by nothing but decoding it is
// refused unless the caller's process is bounded on its own (setDecodeToMeasure).
class BoundedImageReader
{
public:
    // Reads the file at `path`.
    explicit BoundedImageReader(const QString& path);
    // Reads from `device`, which stays the caller's; a non-empty `format` is taken as
    // it is, without looking at the content.
    BoundedImageReader(QIODevice* device, const QByteArray& format);
    ~BoundedImageReader();
    BoundedImageReader(const BoundedImageReader&) = delete;
    BoundedImageReader& operator=(const BoundedImageReader&) = delete;

    // True when `suffix` (lower case) names a format that Qt's image reader knows and
    // this reader reads.
    static bool supportsSuffix(const QString& suffix);
    // True for a format (lower case) that is never read, whatever a file is named:
    // PostScript, which its reader runs as a program in Ghostscript.
    static bool isRefusedFormat(const QByteArray& format);

    // Turns the picture upright as its metadata says (the EXIF orientation of a JPEG,
    // PNG or WebP, read by ExifOrientation whichever decoder runs; the reader's own for
    // other formats, as TIFF's). Off by default; set before measure(). sourceSize(),
    // decodeBytes() and read() take sizes before turning, uprightSize(), readUpright()
    // and readFitting() those after.
    void setAutoTransform(bool enabled) { autoTransform = enabled; }
    // Reads a JPEG file of ordinary size whole before decoding it: the decoder takes its
    // fast path only with plenty of input at hand. Faster for one picture, but the file
    // is held in memory meanwhile, and the fresh memory of many reads at once on several
    // threads costs more than it saves. Off by default.
    void setReadWholeJpeg(bool enabled) { wholeJpeg = enabled; }

    // Opens the file and reads the picture's size from its header; false when there
    // is no picture or it has no size.
    bool measure();
    QSize sourceSize() const { return size; }
    // The turn read() gives the picture: none unless setAutoTransform is on.
    QImageIOHandler::Transformations transformation() const { return turn; }
    // The picture's size once turned upright.
    QSize uprightSize() const;
    // Lets measure() decode a picture whose size neither its headers nor the image
    // reader tell, for a process whose memory is bounded on its own; refused otherwise.
    // Off by default; set before measure().
    void setDecodeToMeasure(bool enabled) { decodingToMeasure = enabled; }
    // True when measure() decodes the picture to learn its size (decoding to measure
    // allowed and the size told nowhere else): it then costs what read() would.
    bool decodesToMeasure();
    // The bytes decoding at `target` takes, by the measure, the file read whole included.
    qint64 decodeBytes(const QSize& target) const;

    // The picture decoded at `target`; a null image when it cannot be read or is too
    // large to decode. One read per reader.
    QImage read(const QSize& target);
    // The picture at its own size.
    QImage read() { return read(QSize()); }
    // The picture turned upright at `target` (a size after turning).
    QImage readUpright(const QSize& target);
    // The picture, turned upright, fitted into `box` keeping its proportions, never enlarged.
    QImage readFitting(const QSize& box);

    QString errorString() const { return error; }
    // True when measure() failed on a picture that its headers say is not to be read
    // (too costly, or PostScript), rather than on no picture: no other decoder is to try it.
    bool isRefused() const { return refused; }
    // What its decoder holds beside the picture by its headers (the frames of an
    // animation, text chunks): 0 for a plain still picture. After measure().
    qint64 heldBeside() const { return headerMeasure ? headerMeasure->heldBytes : 0; }
    // The format measure() found, lower case.
    QByteArray pictureFormat() const { return formatName; }

    // One picture from a file, turned upright, fitted into `box` when that is valid, else
    // at its own size; a null image (and `error` set when given) when it cannot be read.
    static QImage readFile(const QString& path, const QSize& box = QSize(), QString* error = nullptr);

private:
    bool openDevice();
    // The format the image reader decides on, the device opened.
    QByteArray format();
    // The buffers of the decoder and the picture alone.
    qint64 decoderBytes(const QSize& target) const;
    bool readsWholeFile(const QSize& target) const;
    // True when a camera RAW picture is developed at half its size for `target`.
    bool halvesRaw(const QSize& target) const;
    void readWholeFile();
    // What the picture's own headers say, read once.
    const PictureHeaders::Measure& headers();
    // The size the headers tell, else the image reader, else decoding where that is
    // allowed.
    bool measureSize();

    QString path;
    NamedFile file;
    QBuffer wholeFile;
    QIODevice* device = nullptr;
    QImageReader reader;
    JpegFrame jpeg;
    QByteArray formatName;
    std::optional<PictureHeaders::Measure> headerMeasure;
    // The picture decoded to measure it.
    QImage decodedWhole;
    QSize size;
    int bytesPerPixel = 4;
    bool measured = false;
    bool wholeJpeg = false;
    bool autoTransform = false;
    bool decodingToMeasure = false;
    bool refused = false;
    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
    std::unique_ptr<SanitizedSvg> svg;
    QString error;
};
