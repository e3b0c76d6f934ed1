#pragma once

#include <QImage>

// The picture without the text and colour profile it brought from its source, which a
// PNG writer would copy into every file it writes (text chunks, an ICC or sRGB chunk)
// and which the program's reader of cached pictures refuses; its colours are turned
// into sRGB, as a screen shows them.
QImage imageWithoutMetadata(const QImage& image);
