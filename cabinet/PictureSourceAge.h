#pragma once

#include <QString>

// Whether the file a helper made a cached picture of changed since: another size or
// time, another file at its name (renamed over, behind a link swapped anywhere on its
// path, a FIFO or a device in its place). The helper kept the file's facts with the
// picture (see SourceFacts); a picture kept without them (made by an older version, or
// in a cache whose file system keeps no extended attributes) goes by its own
// modification time, which tells when it was made: a file whose status changed later
// (a write, a rename onto the name, a link made, which the kernel stamps and no user can
// set) is newer than its picture. Asks the file system only, never opening the file:
// for a worker thread, as a slow mount may keep it.
class PictureSourceAge
{
public:
    PictureSourceAge() = delete;

    // False when either is not there: a missing file keeps its picture, and a missing
    // picture is asked for anyway.
    static bool changedSince(const QString& source, const QString& picture);

private:
    // The rule for a picture kept without the facts of its file.
    static bool newerByTime(const QString& source, const QString& picture);
};
