#pragma once

#include <QByteArray>
#include <QString>

// What a thumbnail was made of: the size of the file, its modification and
// status-change times to the nanosecond, and which file it was (its inode, its device
// and its file system's own id). A helper takes them before it reads the file, and they
// are kept with the thumbnail, in an extended attribute of its cache file that older
// versions never look at; a file system without such attributes keeps none. Looking at
// the file again later tells whether the picture still shows it, with no clock involved:
// only the kernel sets a status-change time, so a file written and given its old times
// back (cp -p, touch -r, rsync -t) still differs, and another file behind a swapped link
// or renamed over the name is another inode. The file system's id stands where the
// device number does not hold: a network mount's or a subvolume's device number is
// handed out anew at each mount.
class SourceFacts
{
public:
    enum class Now { Same, Changed, Gone };

    SourceFacts() = default;

    // The facts of the file `path` leads to, through every link; invalid when there is
    // none. Asks the file system only, never opening the file.
    static SourceFacts of(const QString& path);
    bool isValid() const { return valid; }

    // Whether the file at `path` is still the regular file these facts describe: Gone
    // when there is nothing there (or it cannot be looked at), Changed for another file,
    // another size or time, or no regular file. Never opens the file.
    Now comparedWith(const QString& path) const;

    // As kept: "key=value" words, each a decimal number. A reader skips the keys it does
    // not know, so a later version may add some.
    QByteArray toText() const;
    // Invalid when a fact every version writes is missing or unreadable.
    static SourceFacts fromText(const QByteArray& text);

    // Keeps the facts with the file open at `fd` (a thumbnail not yet in place); false
    // where the file system keeps no extended attributes.
    bool attachTo(int fd) const;
    // The facts kept with the thumbnail at `picture`; invalid when it has none.
    static SourceFacts recordedWith(const QString& picture);

private:
    // The id the file system at `path` gives itself; 0 when it gives none.
    static quint64 fileSystemId(const QString& path);

    bool valid = false;
    bool regular = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    quint64 fileSystem = 0;
};
