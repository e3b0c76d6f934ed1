#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// The size of a PNG stored in a zip file, as OpenRaster (ora) and Krita (kra) files
// keep their flattened picture in "mergedimage.png", which their image plug-ins
// decode: the central directory is looked up from the end of the file, and only the
// entry's first bytes are inflated to reach the PNG's header. A PNG stored as it is
// has its chunks walked as a PNG file's, its text counted.
class ZipEntryPicture
{
public:
    struct Measure
    {
        QSize size;            // invalid when the entry or its header is missing
        qint64 entryBytes = 0; // the entry's size once inflated, as the directory says
        QString refusal;       // why the stored PNG is not to be decoded; empty when it may be
    };
    static Measure read(QIODevice* device, const QByteArray& entryName);
};
