#pragma once

#include <QImage>

// Opaque brick courses and a translucent marble overlay.
namespace StonePatterns {

QImage bricks(int scale);
QImage lightMarble(int scale);

} // namespace StonePatterns
