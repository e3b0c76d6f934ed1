#pragma once

#include "IsoBoxes.h"

#include <QSize>

class QIODevice;

// A HEIF or AVIF file's primary picture as its container states it, before anything is
// decoded: the `meta` box names the primary item (`pitm`), whose properties (`ipma` into
// `ipco`) hold its size (`ispe`) and a turn (`irot`) that the decoder applies, and whose
// references (`iref`) name the small pictures a phone embeds beside it. The meta box is
// read once, whole and bounded, and walked by IsoBoxes.
class HeifPrimaryItem
{
public:
    // Reads the meta box of the file on `device` from its position, and puts the
    // position back.
    explicit HeifPrimaryItem(QIODevice* device);

    // The size as decoded (turned); invalid when the container does not state it.
    QSize size() const;
    // Whether an item is the primary item's thumbnail: a reference of type `thmb` that
    // points to it. A name, or other bytes that read "thmb", are no such reference.
    bool hasThumbnail() const;

private:
    IsoBoxes boxes;
    IsoBox meta;
    quint32 primary = 0;
    bool hasPrimary = false;
};
