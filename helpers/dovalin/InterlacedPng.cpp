#include "InterlacedPng.h"

#include "PngChunks.h"

#include <QtGlobal>

namespace InterlacedPng {

qint64 decodeBytes(const QByteArray& head, const QSize& size)
{
    // The header chunk follows the signature: width, height, bit depth, colour type,
    // compression, filter and, last, the interlace method.
    if (head.size() < 29 || !head.startsWith(PngChunks::signature()) || head.mid(12, 4) != "IHDR"
        || head.at(28) != 1)
        return 0;
    const int depth = quint8(head.at(24));
    const int colourType = quint8(head.at(25));
    // A palette becomes RGB, or RGBA where it has transparency, which the first bytes
    // do not tell: counted with alpha.
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    const bool alpha = colourType == 3 || colourType == 4 || colourType == 6;
    const qint64 bytesPerPixel = qint64(channels) * (depth == 16 ? 2 : 1);
    // Past any picture libvips is given: bounded so that no product overflows.
    const qint64 pixels = qMin(qint64(qMax(0, size.width())) * qMax(0, size.height()), qint64(1) << 40);
    // Beside the whole picture, the scaling as for any large PNG (a byte a pixel) and,
    // with alpha, its premultiplied rows. Peaks measured (MiB): RGBA of 24, 48 and 80
    // megapixels 186, 303 and 430; RGB of 24, 8-bit 112 and 16-bit 182; each at most 89%
    // of what this gives.
    return pixels * bytesPerPixel + pixels + (qint64(alpha ? 112 : 48) << 20);
}

} // namespace InterlacedPng
