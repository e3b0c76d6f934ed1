#pragma once

#include <QSize>

class QIODevice;

// The size of the picture an icon file holds, read from the picture itself rather
// than the directory (whose sides say at most 256): the first entry of an ICO or CUR
// file, the one the image reader decodes, is a PNG (its IHDR) or a BMP without its
// file header (its info header, whose height counts the mask too). An ANI file is a
// RIFF of such icon files, one per frame: its first frame is measured.
class IconPicture
{
public:
    // Invalid when the file is none of these or its entry cannot be read.
    static QSize icoSize(QIODevice* device);
    static QSize aniSize(QIODevice* device);
};
