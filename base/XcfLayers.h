#pragma once

#include <QtGlobal>

class QIODevice;

// The largest layer of a GIMP XCF file, which may be far larger than its canvas: the
// decoder builds each layer at its own size before it lays it on the canvas. Walks the
// image's properties to the layer pointers, then each layer's header, every offset
// checked against the device, and only so many of them.
class XcfLayers
{
public:
    // The pixels of the largest layer; 0 without layers; -1 when the headers cannot
    // be walked, so the cost is unknown.
    static qint64 largestLayerPixels(QIODevice* device);
};
