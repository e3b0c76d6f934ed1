/*
 * Decides whether a source file changed after its cached picture was made. It uses the facts
 * recorded with the picture when there are any, else it compares status-change times against the
 * picture's modification time, using stat and lstat.
 */
#include "PictureSourceAge.h"

#include "SourceFacts.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Seconds first, then nanoseconds: 5 s 300 ns is later than 5 s 200 ns, and equal times are not
// later.
bool later(const struct timespec& one, const struct timespec& other)
{
    return one.tv_sec > other.tv_sec || (one.tv_sec == other.tv_sec && one.tv_nsec > other.tv_nsec);
}

} // namespace

bool PictureSourceAge::changedSince(const QString& source, const QString& picture)
{
    const SourceFacts made = SourceFacts::recordedWith(picture);
    if (made.isValid())
        return made.comparedWith(source) == SourceFacts::Now::Changed;
    return newerByTime(source, picture);
}

bool PictureSourceAge::newerByTime(const QString& source, const QString& picture)
{
    struct stat made {};
    struct stat name {};
    if (::stat(QFile::encodeName(picture).constData(), &made) != 0
        || ::lstat(QFile::encodeName(source).constData(), &name) != 0)
        return false;
    // The name itself (a link's own time), then the file it leads to.
    if (later(name.st_ctim, made.st_mtim))
        return true;
    struct stat file {};
    // A name that is not a link, with no later status change, counts as changed only when it is
    // not a regular file.
    if (!S_ISLNK(name.st_mode))
        return !S_ISREG(name.st_mode);
    if (::stat(QFile::encodeName(source).constData(), &file) != 0)
        return false;
    return !S_ISREG(file.st_mode) || later(file.st_ctim, made.st_mtim);
}
