#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

// Opaque natural surfaces: pressed cork granules and pebbled leather.
namespace SurfacePatterns {

QImage cork(uint32_t seed, const QColor& base, int granules, int scale);
QImage cork1(int scale);
QImage cork2(int scale);
QImage leather(int scale);

} // namespace SurfacePatterns
