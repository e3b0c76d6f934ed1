#pragma once

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

struct heif_context;
struct heif_image_handle;

// The small picture a phone stores beside its photo in a HEIF or AVIF file, read by the
// HEIF library itself. Where it is as large as the thumbnail asked for, a photo of 48
// megapixels costs one reading of the file's boxes and the decoding of some 320 x 240
// pixels: libvips would add its start (a third of the time) and two more readings of the
// boxes, each of which copies the file's coded data. Outside code decoding a user's file:
// use it only in a bounded child.
class HeifThumbnail
{
public:
    explicit HeifThumbnail(const QString& path);
    ~HeifThumbnail();
    HeifThumbnail(const HeifThumbnail&) = delete;
    HeifThumbnail& operator=(const HeifThumbnail&) = delete;

    // Whether the file at `path` embeds a picture: its meta box holds a reference of
    // type "thmb" to the primary item. Read from the boxes alone, without the library,
    // so that a photo with none (most are so) goes to libvips at once. False for a file
    // that cannot be read (libvips then says why).
    static bool holdsOne(const QString& path);
    // The same of the file open in `file`.
    static bool holdsOne(QIODevice& file);
    // Reads the file's boxes; false when the library cannot be loaded or cannot read
    // them (libvips, reading it after all, then says why).
    bool measure();
    // The photo's size as it stands, its turn applied.
    QSize uprightSize() const;
    // The embedded picture scaled to `size` (upright): only one with the photo's
    // proportions, at least `size` each way and small as thumbnails are. Null when the
    // file holds none such, or it cannot be decoded: then the photo itself is to be read.
    QImage read(const QSize& size);

private:
    // The smallest embedded picture that read() may take for `size`; null when none.
    heif_image_handle* embeddedFor(const QSize& size) const;

    QFile file;
    const uchar* bytes = nullptr;
    heif_context* context = nullptr;
    heif_image_handle* photo = nullptr;
};
