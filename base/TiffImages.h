#pragma once

#include <QtGlobal>

class QIODevice;

// The largest image a TIFF-based file holds (a camera RAW such as DNG keeps its sensor
// data in a SubIFD, often far larger than the picture its first directory or active
// area describes): width x height x samples of every directory on the chain and
// their SubIFDs, each directory visited once, and only so many of them.
class TiffImages
{
public:
    // The bytes of the largest image at two bytes a sample, as a raw developer unpacks
    // it; 0 when the file is no TIFF or holds no sized image.
    static qint64 largestImageBytes(QIODevice* device);
};
