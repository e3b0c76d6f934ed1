#pragma once

#include "DovalinnailCreator.h"

#include <QString>

class EighthScaleDecoding;

// Where a thumbnail is made, which decides what may read its picture.
enum class ThumbnailPlace {
    // In Dovalin's own process: only a JPEG alone that the eighth-scale decoder takes
    // (it decodes in a child of its own); anything the image reader's plug-ins would
    // read is left to a child.
    OwnDecoderOnly,
    // In a bounded child of its own, the only picture made at the time: it has the cores
    // to itself.
    ChildAlone,
    // In a bounded child beside others.
    ChildBeside
};

enum class ThumbnailResult { Made, NotMade, LeftToChild };

// Makes the thumbnail of one job record: measures the picture, decodes it at the size
// it will have (a JPEG alone through `decoding` where it is enabled), frames it white
// when it has the proportions of a photo and saves it into `outputFolder`. Sets the
// record's results. Touches nothing but the record and its files. When nothing is made,
// `error` says why, or stays empty for a job that asks for no thumbnail.
ThumbnailResult makeThumbnail(DovalinnailCreator::Data* item, const QString& outputFolder, ThumbnailPlace place,
                              const EighthScaleDecoding& decoding, QString* error);
