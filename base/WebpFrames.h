#pragma once

#include <QtGlobal>

class QIODevice;

// What the decoder of an animated WebP file (a VP8X header with the animation flag,
// then ANMF chunks) holds beside the picture it gives: a canvas of its own to draw
// frames onto and the largest frame. Walks chunk headers only, each checked against
// the RIFF and the device.
class WebpFrames
{
public:
    // Those bytes, at four a pixel; 0 for a still picture or one not read.
    static qint64 animationBytes(QIODevice* device);
};
