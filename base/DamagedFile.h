#pragma once

#include <QString>

// A data file that exists but did not load cleanly is kept before a save replaces it:
// a copy of it is made as "<path>.damaged-<yyyyMMdd-hhmmss>", with "-2", "-3" … added
// while that name is taken. The file itself stays where it is until the save that
// replaces it is committed, so that a kill at any moment leaves it, or what replaced
// it, in place.
class DamagedFile
{
public:
    // True when a copy of `path` now lies under `*kept`, or when there is no file at
    // `path` or one that holds nothing (`*kept` empty). False when no copy could be made. What is no plain file
    // (a folder, a FIFO, a symbolic link) is moved to `*kept` instead. A copy kept
    // earlier that holds the same bytes is `*kept` again: no second one is made.
    static bool keepAside(const QString& path, QString* kept);

    // The copy of `path` kept last, a regular file that holds something; empty when
    // there is none.
    static QString latestKept(const QString& path);

    // True when `path` is a regular file that holds nothing: no bytes, or only zero
    // bytes and white space, as a crash can leave a file. Such a file is never kept
    // aside nor read in place of a copy: there is nothing in it to lose.
    static bool holdsNothing(const QString& path);

    // Removes every copy kept of `path`: what was deleted must not come back from one.
    static void removeKept(const QString& path);

    // How many copies of `path` are kept.
    static int keptCount(const QString& path);

    // Names tried for one file before giving up.
    static constexpr int mostNames = 99;
};
