#pragma once

#include <QImage>

// The small control images of the skin, drawn from scratch, `scale` times their size for
// a sharp screen (2: the "@2x" picture); sizes below are the plain picture's.
namespace SkinControlImages {

// 18 by 18 dark discs behind the close button's cross: resting and pressed.
QImage circularButton(bool pressed, int scale = 1);

// 18 by 18 slider knobs, about 16 pixels round, with transparent corners: resting and pressed.
QImage sliderHandle(bool pressed, int scale = 1);

} // namespace SkinControlImages
