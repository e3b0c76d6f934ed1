#pragma once

#include <QtGlobal>

class QIODevice;

// The largest sensor image a TIFF-based camera RAW file holds (DNG and others keep it
// in a SubIFD, often far larger than the picture its first directory or active area
// describes): width x height x samples of every directory of sensor data (a colour
// filter array or linear raw, not the previews) on the chain and their SubIFDs, each
// directory visited once, and only so many of them.
class TiffImages
{
public:
    // The bytes of the largest sensor image at two bytes a sample, as a raw developer
    // unpacks it; 0 when the file is no TIFF or states no sensor image's size.
    static qint64 largestSensorBytes(QIODevice* device);
};
