#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// The picture's size read from the fixed header of formats whose image plug-ins do
// not tell it before decoding: TGA, PCX, SGI (rgb, rgba, bw, sgi), Sun raster (ras),
// Radiance (hdr), OpenEXR (its data window) and Apple icons (icns, the first icon:
// its PNG's header or the size its type stands for). Reads a few bytes at the
// device's position and puts the position back.
class FormatHeaderSize
{
public:
    // True for a format (lower case, as the image reader names it) read here.
    static bool reads(const QByteArray& format);
    // The size; invalid when the header is not of the format or names no picture.
    // `refusal` says why a PNG an Apple icon holds is not to be decoded (its chunks
    // walked as a PNG file's), empty when it may be.
    static QSize read(QIODevice* device, const QByteArray& format, QString* refusal);
};
