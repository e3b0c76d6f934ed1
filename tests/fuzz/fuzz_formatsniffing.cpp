#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "HeifThumbnail.h"
#include "ImageFormatTable.h"
#include "VipsPicture.h"

#include <QBuffer>
#include <QSize>
#include <QtEndian>

#include <cstdlib>

// The first-bytes table the image helper routes pictures by: whatever sizes a header
// states, the format found is one whose files begin so, the pixels stated are counted
// without overflow, and the memory reckoned from them is never less than the pixels.
// The walk of a HEIF file's boxes for an embedded picture ends whatever sizes they state.

VORENDA_FUZZ_SETUP(Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = FuzzEnvironment::bytes(data, size);
    for (const QByteArray& head : {file.left(ImageFormatTable::headBytes), file}) {
        const ImageFormat* format = ImageFormatTable::byFirstBytes(head);
        const quint64 pixels = ImageFormatTable::statedPixels(head);
        if (format && (!ImageFormatTable::startsFile(head, format->name()) || ImageFormatTable::byName(format->name()) != format))
            std::abort(); // a format its own test does not find
        if (pixels != 0 && (!format || !format->statedPixels))
            std::abort(); // pixels stated by a format that states none
    }
    // The same bytes as the sides a picture's headers state, as libvips is asked for them.
    if (file.size() >= 8) {
        const QSize sides(qFromLittleEndian<qint32>(file.constData()), qFromLittleEndian<qint32>(file.constData() + 4));
        const qint64 pixels = qint64(qMax(0, sides.width())) * qMax(0, sides.height());
        for (const char* name : {"png", "tiff", "webp", "heif", "avif"})
            if (VipsPicture::decodeBytes(name, sides) < pixels)
                std::abort(); // an overflow into a small cost
    }
    QByteArray copy = file;
    QBuffer buffer(&copy);
    if (buffer.open(QIODevice::ReadOnly))
        HeifThumbnail::holdsOne(buffer);
    return 0;
}
