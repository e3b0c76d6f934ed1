#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "PictureHeaders.h"

#include <QBuffer>

#include <cstdlib>

// The header walkers that measure pictures before any decoder runs (HEIF boxes, icon
// directories, PNG and MNG chunks with their text, WebP frames, XCF layers, TIFF
// directories, zip entries and the fixed headers of TGA to ICNS): each input is read
// as every format, and each walker ends, leaves the device where it found it, and
// gives no negative size or cost, whatever the lengths and offsets claim.

VORENDA_FUZZ_SETUP(Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray file = FuzzEnvironment::bytes(data, size);
    QBuffer buffer(&file);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    for (const char* format : {"heic", "ico", "ani", "png", "mng", "webp", "xcf", "raw", "ora", "tga", "pcx", "rgb",
                               "ras", "hdr", "exr", "icns"}) {
        const PictureHeaders::Measure measure = PictureHeaders::read(&buffer, format);
        if (buffer.pos() != 0 || measure.heldBytes < 0 || (measure.size.isValid() && measure.size.isEmpty()))
            std::abort(); // the device left elsewhere, or a size or cost that is none
    }
    return 0;
}
