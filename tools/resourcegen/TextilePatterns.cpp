/*
 * Woven cloth tiles drawn per pixel through `TileImage::render`. `cloth` splits the tile into
 * square thread cells and asks `warpOnTop` which thread family shows in each. It picks the thread
 * or check colour, then shades the cell as a rounded thread with per-thread, slub and noise
 * variation. The fabric functions only fill in a `Cloth` and call `cloth`.
 */
#include "TextilePatterns.h"

#include "TileImage.h"
#include "TileNoise.h"

#include <cmath>

namespace TextilePatterns {

namespace {

// Picks the visible thread at cell (i, j). Plain alternates every cell and basket every 2 by 2
// block. Twill shows warp for two cells, then weft for two, shifted one per row, which gives
// diagonal ribs. Any other value falls back to warp.
bool warpOnTop(Weave weave, int i, int j)
{
    switch (weave) {
    case Weave::Plain: return (i + j) % 2 == 0;
    case Weave::Basket: return (i / 2 + j / 2) % 2 == 0;
    case Weave::Twill: return (i + j) % 4 < 2;
    }
    return true;
}

} // namespace

QImage cloth(const Cloth& cloth, int scale)
{
    const int threads = TileSize / cloth.threadWidth;
    const TileFbm warpSlubs(cloth.seed, threads, 6, 2);
    const TileFbm weftSlubs(cloth.seed + 1, 6, threads, 2);
    const TileFbm fuzz(cloth.seed + 2, 128, 128, 1);
    const TileFbm dye(cloth.seed + 3, 3, 3, 3);

    return TileImage::render(
        [&](double u, double v) {
            // Where in its thread the pixel centre lies: a finer tile shows the thread's roundness finer.
            const double px = u * TileSize;
            const double py = v * TileSize;
            const int i = static_cast<int>(px) / cloth.threadWidth;
            const int j = static_cast<int>(py) / cloth.threadWidth;
            // lx and ly run 0 to 1 across the thread cell. sin(π·lx) below is 0 at both sides and
            // 1 in the middle.
            const double lx = std::fmod(px, cloth.threadWidth) / cloth.threadWidth;
            const double ly = std::fmod(py, cloth.threadWidth) / cloth.threadWidth;
            const bool warp = warpOnTop(cloth.weave, i, j);

            // The band is chosen by the visible thread's own index: column for warp, row for weft.
            // With checkThreads 8, threads 0-7 are coloured and 8-15 plain. Where two coloured
            // bands cross, every cell is coloured.
            const bool checked = cloth.checkThreads > 0
                && ((warp ? i : j) / cloth.checkThreads) % 2 == 0;
            QColor color = checked ? cloth.checkColor : (warp ? cloth.warp : cloth.weft);
            const double threadTone = 1.0
                + cloth.threadVariation * (hashUnit(cloth.seed, warp ? i : -1 - j) - 0.5) * 2.0;
            // Sampled at the thread's start across its width, so a slub stays constant across the
            // thread and varies only along it.
            const double slub = warp ? warpSlubs.value((i + 0.0) / threads, v) : weftSlubs.value(u, (j + 0.0) / threads);
            // Round thread: bright along its middle, dark where it dips under its neighbour.
            const double across = std::sin(M_PI * (warp ? lx : ly));
            const double along = std::sin(M_PI * (warp ? ly : lx));
            // A thicker slub lowers the exponent, so more of the thread stays bright. At slub 0.5
            // the exponent is 0.7.
            double tone = threadTone * (0.7 + 0.3 * std::pow(across, 0.7 - cloth.slubs * (slub - 0.5) * 2.0));
            tone *= 0.9 + 0.1 * along;
            tone *= 1.0 + cloth.slubs * (slub - 0.5);
            tone *= 0.96 + 0.08 * fuzz.value(u, v);
            tone *= 0.97 + 0.06 * dye.value(u, v);
            return TileImage::scaled(color, tone);
        },
        false, scale);
}

QImage fabric1(int scale)
{
    // Linen: coarse plain weave with slubby threads.
    Cloth linen;
    linen.seed = 808;
    linen.threadWidth = 4;
    linen.weave = Weave::Plain;
    linen.warp = QColor(0xB8, 0xAC, 0x9B);
    linen.weft = QColor(0xAE, 0xA2, 0x90);
    linen.slubs = 0.35;
    linen.threadVariation = 0.1;
    return cloth(linen, scale);
}

QImage fabric2(int scale)
{
    // Basket weave in Indian red.
    Cloth basket;
    basket.seed = 909;
    basket.threadWidth = 4;
    basket.weave = Weave::Basket;
    basket.warp = QColor(0xDC, 0x66, 0x64);
    basket.weft = QColor(0xCF, 0x5A, 0x5A);
    basket.slubs = 0.15;
    return cloth(basket, scale);
}

QImage fabric3(int scale)
{
    // Twill with a dark warp and a lighter weft: diagonal ribs like denim.
    Cloth twill;
    twill.seed = 1010;
    twill.threadWidth = 4;
    twill.weave = Weave::Twill;
    twill.warp = QColor(0x4E, 0x70, 0x7A);
    twill.weft = QColor(0x86, 0xA2, 0xA8);
    twill.slubs = 0.2;
    return cloth(twill, scale);
}

QImage tablecloth(int scale)
{
    // Gingham: coloured threads in every other band of both directions.
    Cloth gingham;
    gingham.seed = 1111;
    // Two-pixel threads in bands of eight give check stripes 16 tile pixels wide.
    gingham.threadWidth = 2;
    gingham.weave = Weave::Plain;
    gingham.warp = QColor(0xFF, 0xFE, 0xFC);
    gingham.weft = QColor(0xFF, 0xFC, 0xFA);
    gingham.checkThreads = 8;
    gingham.checkColor = QColor(0xFA, 0x98, 0xA0);
    gingham.slubs = 0.1;
    gingham.threadVariation = 0.04;
    return cloth(gingham, scale);
}

} // namespace TextilePatterns
