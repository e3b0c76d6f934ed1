#pragma once

#include <QByteArray>
#include <QString>

// Who holds a lock file, as its holder writes it into the file: the computer, the process
// and the process's start time (so that a process id used again later names no holder).
// A file system may grant flock(2) falsely (FUSE without lock forwarding, NFS without a
// lock manager), so every start that was granted a lock checks the record too. A holder
// on another computer cannot be asked whether it runs: it keeps its record fresh by
// touching the file, and a record it stopped touching is stale.
class LockHolderRecord
{
public:
    // How often a holder touches its record, and after how long without a touch a record
    // of another computer no longer counts. Generous, for a holder whose computer is busy
    // and clocks that differ a little.
    static const int refreshSeconds = 30;
    static const int staleSeconds = 180;

    qint64 pid = 0;
    QString host;
    quint64 startTime = 0; // clock ticks after boot, as /proc/<pid>/stat tells it
    QByteArray bootId;     // this boot of the holder's computer; empty when unknown

    // The record of this process.
    static LockHolderRecord ofThisProcess();
    // The record in `text`; an invalid one for anything else (a half-written or foreign
    // text names no holder).
    static LockHolderRecord parse(const QByteArray& text);
    bool isValid() const { return pid > 0 && !host.isEmpty(); }
    // The text written into the lock file: the process id, the program and the host
    // first, as QLockFile writes them, then the start time and the boot.
    QByteArray text() const;

    // Whether the holder named still holds the lock, `modified` and `now` being the
    // file's last touch and this computer's time, in seconds since the epoch: a live
    // process on this computer other than this one, or a record of another computer
    // touched within staleSeconds (or touched in the future, by a clock ahead of ours).
    bool holdsNow(qint64 modified, qint64 now) const;

    // The start time of the process `pid` on this computer; 0 when it does not run (or has
    // ended and waits to be reaped).
    static quint64 startTimeOf(qint64 pid);
    // The record of the lock file open as `fd`; `modified` is set to its last touch.
    static LockHolderRecord readFrom(int fd, qint64* modified);
};
