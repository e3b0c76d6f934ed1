#pragma once

#include <QSize>

class QIODevice;

// The size of a HEIF or AVIF file's primary picture as its container states it,
// before anything is decoded: the `meta` box names the primary item (`pitm`), whose
// properties (`ipma` into `ipco`) hold its size (`ispe`) and a turn (`irot`) that
// the decoder applies. Boxes are walked in loops of fixed depth, each within its
// parent and the device, and only so many of them.
class HeifPrimaryItem
{
public:
    // The size as decoded (turned); invalid when the container does not state it.
    static QSize size(QIODevice* device);
};
