#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// The size of the picture an icon file holds, read from the picture itself rather
// than the directory (whose sides say at most 256): the first entry of an ICO or CUR
// file, the one the image reader decodes, is a PNG (its IHDR) or a BMP without its
// file header (its info header, whose height counts the mask too). An ANI file is a
// RIFF of such icon files, one per frame: its first frame is measured. A PNG's chunks
// are walked as a PNG file's are, its text counted.
class IconPicture
{
public:
    // Invalid when the file is none of these or its entry cannot be read; `refusal`
    // says why a PNG the entry holds is not to be decoded, empty when it may be.
    static QSize icoSize(QIODevice* device, QString* refusal);
    static QSize aniSize(QIODevice* device, QString* refusal);
};
