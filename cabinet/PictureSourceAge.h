#pragma once

#include <QString>

// Whether the file a helper made a cached picture of changed since: its size, its time,
// or another file at its name (a new link, a FIFO, a device). The cached file's own
// modification time tells when the picture was made, after the helper read the file; a
// file whose status changed later (a write, a rename onto the name, a link made, which
// the kernel stamps and no user can set) is newer than its picture. Asks the file
// system only, never opening the file: for a worker thread, as a slow mount may keep it.
class PictureSourceAge
{
public:
    PictureSourceAge() = delete;

    // False when either is not there: a missing file keeps its picture, and a missing
    // picture is asked for anyway.
    static bool changedSince(const QString& source, const QString& picture);
};
