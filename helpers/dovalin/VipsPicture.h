#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture of a large photo, scan or panorama format read by libvips at the size
// wanted: HEIF and AVIF from the thumbnail the file embeds where that is large enough,
// WebP scaled while decoding, PNG and TIFF row by row, so that a picture of 24 to 80
// megapixels is never held whole. Outside code decoding a user's file: call it only in
// a bounded child. Its loaders that are not fuzzed are switched off.
namespace VipsPicture {

// True for a format (lower case, as BoundedImageReader names it) read here: larger
// pictures of it than Qt's image plug-ins take, or always (readsAlways); see the
// routes of ImageFormatTable.
bool reads(const QByteArray& format);

// True for a format read here whatever its size: its image plug-in decodes the whole
// picture into buffers of 16 bits a sample (HEIF and AVIF, where a phone embeds a small
// one beside it). JPEG XL goes to its own library (JxlPicture).
bool readsAlways(const QByteArray& format);

// Starts loading libvips and the libraries it links on a thread of its own (most of
// the time its start takes), so that the caller's work on the file meanwhile costs no
// time. Call only in a child that will read with it and forks no more.
void startLoading();

// The size of the picture at `path`, of `format` (as reads() takes it), as its
// thumbnail will stand (its orientation applied), read from its headers alone; an
// invalid size with `error` set when they cannot be read. A HEIF or AVIF picture stays
// open for read() of the same file, which then reads it without opening it again.
QSize uprightSize(const QString& path, const QByteArray& format, QString* error);

// The memory reading a picture of `size` in `format` takes here, by measurement (peaks
// of pictures of 24 to 80 megapixels): HEIF and AVIF decode whole, 8.5 bytes a
// pixel at most; the others about one.
qint64 decodeBytes(const QByteArray& format, const QSize& size);

// The picture at `path`, of `format`, turned upright and scaled to `size` (after
// turning), decoding on at most `threads` threads (fewer for a format that gains
// nothing from more); a null image with `error` set when it cannot be read.
QImage read(const QString& path, const QByteArray& format, const QSize& size, int threads, QString* error);

} // namespace VipsPicture
