/*
 * Builds the eighth-scale picture from one DC value per block, where each unit's blocks sit
 * together in `dc` (luma first, then Cb and Cr), plus, for 2x2 luma, each unit's reduced-transform
 * terms in `terms`. Gray pictures take one pixel per block straight from `dc`. Colour pictures are
 * made in parts of whole unit rows, one part per thread. Each part fills its own chroma planes for
 * a row of units, then converts that row's pixels. If any part fails a chroma sample, the whole
 * result is a null image.
 */
#include "EighthScalePicture.h"

#include "ForEachPart.h"
#include "JpegHeader.h"
#include "ReducedBlockTransform.h"
#include "SampleLimit.h"
#include "ScanUnitDecoder.h"

#include <algorithm>
#include <vector>

namespace {

// JFIF's YCbCr to RGB in 16-bit fixed point, rounded as the decoder rounds.
struct ColourTables
{
    // Red and blue are shifted down to whole values here, while both green terms stay in 16.16
    // form so they are summed before a single shift; `cbToGreen` carries the rounding half. For
    // example, Cr 200 gives x 72, and (91881 * 72 + 32768) >> 16 is 101.
    int crToRed[256];
    int cbToBlue[256];
    int crToGreen[256];
    int cbToGreen[256];
    ColourTables()
    {
        const auto fixed = [](double value) { return int(value * 65536 + 0.5); };
        constexpr int half = 1 << 15;
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crToRed[i] = (fixed(1.40200) * x + half) >> 16;
            cbToBlue[i] = (fixed(1.77200) * x + half) >> 16;
            crToGreen[i] = -fixed(0.71414) * x;
            cbToGreen[i] = -fixed(0.34414) * x + half;
        }
    }
};

uint8_t clamped(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// A block's one pixel: its DC value dequantised and divided by 8, rounded.
uint8_t dcSample(int16_t dc, int quant)
{
    return sampleLimit(int(descaled(int64_t(dc) * quant, 3)));
}

} // namespace

QImage EighthScalePicture::render(const JpegHeader& header, const int16_t* dc, const int32_t* terms, int threads)
{
    static const ColourTables colour;
    const QSize eighth = header.eighthSize();
    const int width = eighth.width();
    const int height = eighth.height();
    // For gray, each unit is one block, so `across` equals the eighth-scale width and is also the
    // row stride of `dc`.
    const int across = header.mcusAcross();

    if (header.componentCount == 1) {
        QImage image(width, height, QImage::Format_Grayscale8);
        if (image.isNull())
            return image;
        // Only the DC entry of a table matters, because each pixel comes from a DC value alone.
        const int quant = header.quant[size_t(header.components[0].quantTable)][0];
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            const int16_t* row = dc + size_t(y) * size_t(across);
            for (int x = 0; x < width; ++x)
                line[x] = dcSample(row[x], quant);
        }
        return image;
    }

    // Luma sampled 2x1 or 2x2 has two luma pixels across per unit.
    const int wide = header.components[0].h == 2 ? 1 : 0;
    const int v = header.components[0].v;
    // Blocks per unit are 1x1 → 3, 2x1 → 4 and 2x2 → 6, with Cb at `blocks - 2` and Cr at `blocks
    // - 1`.
    const int blocks = (1 << wide) * v + 2;
    // The frame allows only luma 1x1, 2x1 or 2x2, so `v == 2` means 2x2, the only case that has
    // reduced terms.
    const bool reduced = v == 2;
    const int lumaQuant = header.quant[size_t(header.components[0].quantTable)][0];
    const std::array<uint16_t, 64>& cbQuant = header.quant[size_t(header.components[1].quantTable)];
    const std::array<uint16_t, 64>& crQuant = header.quant[size_t(header.components[2].quantTable)];
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;

    // A row of units at a time: chroma at the eighth-scale grid, then the pixels.
    const int unitRows = (height + v - 1) / v;
    // Each part gets at least 16 unit rows: 100 unit rows on 8 threads gives min(8, 6) = 6 parts.
    const int parts = std::max(1, std::min(threads, unitRows / 16));
    // Uses char rather than bool, because a vector<bool> packs flags into shared bytes and the
    // threads write their flags at the same time.
    std::vector<char> partFailed(size_t(parts), 0);
    forEachPart(parts, parts, [&](int part) {
        const int planeWidth = across << wide;
        std::vector<uint8_t> cb(size_t(planeWidth) * size_t(v));
        std::vector<uint8_t> cr(cb.size());
        // With 100 rows in 6 parts, part 0 takes rows 0 to 15 and part 1 takes rows 16 to 32.
        for (int unitRow = unitRows * part / parts; unitRow < unitRows * (part + 1) / parts; ++unitRow) {
            const size_t firstUnit = size_t(unitRow) * size_t(across);
            for (int unitColumn = 0; unitColumn < across; ++unitColumn) {
                const size_t unit = firstUnit + size_t(unitColumn);
                const int16_t* blocksOfUnit = dc + unit * size_t(blocks);
                if (reduced) {
                    // Each unit holds 2 * termsPerBlock terms, Cb's first and then Cr's.
                    const int32_t* blue = terms + unit * 2 * ScanUnitDecoder::termsPerBlock;
                    const int32_t* red = blue + ScanUnitDecoder::termsPerBlock;
                    for (int i = 0; i < 4; ++i) {
                        // Index i = 3 lands on plane row 1, column unitColumn * 2 + 1.
                        const size_t at = size_t((i >> 1) * planeWidth + unitColumn * 2 + (i & 1));
                        if (!ReducedBlockTransform::sample(blocksOfUnit[4], cbQuant[0], blue[i], &cb[at])
                            || !ReducedBlockTransform::sample(blocksOfUnit[5], crQuant[0], red[i], &cr[at])) {
                            partFailed[size_t(part)] = 1;
                            // The return ends only this part; the other parts still run, and the
                            // flag is checked once all are done.
                            return;
                        }
                    }
                } else {
                    // One chroma pixel per unit, spread over the unit's luma pixels.
                    const uint8_t blue = dcSample(blocksOfUnit[blocks - 2], cbQuant[0]);
                    const uint8_t red = dcSample(blocksOfUnit[blocks - 1], crQuant[0]);
                    for (int dx = 0; dx <= wide; ++dx) {
                        cb[size_t((unitColumn << wide) + dx)] = blue;
                        cr[size_t((unitColumn << wide) + dx)] = red;
                    }
                }
            }
            for (int dy = 0; dy < v && unitRow * v + dy < height; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(unitRow * v + dy));
                // Without reduced chroma, `v` is 1, so plane row 0 is the only row there is.
                const uint8_t* blueRow = cb.data() + size_t(reduced ? dy * planeWidth : 0);
                const uint8_t* redRow = cr.data() + size_t(reduced ? dy * planeWidth : 0);
                // In a 2x2 unit, luma blocks 0 and 1 form the top row, so `dy` 1 starts at block
                // 2.
                const int16_t* unitRowBlocks = dc + firstUnit * size_t(blocks) + size_t(dy << wide);
                for (int x = 0; x < width; ++x) {
                    // For 2x1, x = 5 gives unit 2 and luma block 1.
                    const int16_t* blocksOfUnit = unitRowBlocks + size_t(x >> wide) * size_t(blocks);
                    const int luma = dcSample(blocksOfUnit[x & wide], lumaQuant);
                    const int blue = blueRow[x];
                    const int red = redRow[x];
                    line[x] = qRgb(clamped(luma + colour.crToRed[red]),
                                   clamped(luma + ((colour.cbToGreen[blue] + colour.crToGreen[red]) >> 16)),
                                   clamped(luma + colour.cbToBlue[blue]));
                }
            }
        }
    });
    // A single failed part nulls the whole picture, even though other parts may have filled their
    // rows.
    if (std::find(partFailed.begin(), partFailed.end(), 1) != partFailed.end())
        return QImage();
    return image;
}
