#pragma once

#include "DovalinnailCreator.h"
#include "EighthScaleDecoding.h"

#include <QList>
#include <QString>

#include <memory>

class JobQueue;

// Makes the thumbnails of a job and hands the records back one by one as they are
// done, in the order they finish. Every picture the image reader reads is made in a
// child process of its own with a memory ceiling and a deadline, several side by side:
// a decoder's crash, abort, hang or runaway allocation costs that one picture. A JPEG
// alone that the eighth-scale decoder takes is made here, the decoder in a child of its
// own. Of two items that name one thumbnail, the later starts once the earlier is done,
// so that its thumbnail is the one kept, as when they are made one after another.
class ThumbnailBatch
{
public:
    struct Done
    {
        DovalinnailCreator::Data* item = nullptr; // null once every item was handed back
        bool made = false;
        QString error; // why nothing was made; empty when there is nothing to say
    };

    // Takes ownership of `items`; a JPEG made alone goes through `decoding`. A child
    // that has not made its picture after `deadlineMs` is killed.
    ThumbnailBatch(QList<DovalinnailCreator::Data*> items, const QString& outputFolder,
                   const EighthScaleDecoding& decoding, int deadlineMs = DovalinnailCreator::FILE_DEADLINE_MS);
    // Children still running are killed; records not handed back are deleted.
    ~ThumbnailBatch();
    ThumbnailBatch(const ThumbnailBatch&) = delete;
    ThumbnailBatch& operator=(const ThumbnailBatch&) = delete;

    // The next finished record, which the caller then owns; waits for it.
    Done next();

    // The children that make thumbnails side by side.
    int jobsAtOnce() const { return atOnce; }

private:
    // Runs in the child: makes the thumbnail of item `index` and returns its results.
    QByteArray makeInChild(int index) const;

    const QString outputFolder;
    const EighthScaleDecoding decoding;
    const int deadlineMs;
    QList<DovalinnailCreator::Data*> items; // in the order they start; null once handed
    int atOnce = 1;
    int handed = 0;
    std::unique_ptr<JobQueue> queue;
};
