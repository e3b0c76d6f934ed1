#pragma once

#include <QByteArray>
#include <QString>

// Who holds a lock file, as its holder writes it into the file: the computer, the process
// and the process's start time (so that a process id used again later names no holder),
// and a count of its refreshes. A file system may grant flock(2) falsely (FUSE without
// lock forwarding, NFS without a lock manager), so every start that was granted a lock
// checks the record too. A holder on this computer is asked whether it runs; one on
// another computer cannot be: it rewrites its record with the next count every refresh
// period, and a start sees it live by the record changing while it watches, never by
// comparing the file's date with its own clock.
class LockHolderRecord
{
public:
    // How often a holder rewrites its record, in milliseconds: 30 s, generous for a busy
    // computer. The environment variable VORENDA_LOCK_REFRESH_MS sets another period
    // (tests use a short one); it is read once, here alone. A record of another computer
    // that did not change for two periods names no holder.
    static int refreshMilliseconds();

    qint64 pid = 0;
    QByteArray program; // the program's file name, for people who look into the file
    QString host;
    quint64 startTime = 0; // clock ticks after boot, as /proc/<pid>/stat tells it
    QByteArray bootId;     // this boot of the holder's computer; empty when unknown
    quint64 refreshes = 0; // counts up at each refresh; absent in records of older holders

    // The record of this process.
    static LockHolderRecord ofThisProcess();
    // The record in `text`; an invalid one for anything else (a half-written or foreign
    // text names no holder).
    static LockHolderRecord parse(const QByteArray& text);
    bool isValid() const { return pid > 0 && !host.isEmpty(); }
    // The text written into the lock file: the process id, the program and the host
    // first, as QLockFile writes them, then the start time, the boot and the count, of a
    // fixed width, so that a refresh rewrites the text in place without changing its size.
    QByteArray text() const;

    // Whether it names the same holder as `other`: the process, its start, its computer
    // and boot, whatever the count.
    bool namesSameHolder(const LockHolderRecord& other) const;
    // Whether it names a process of another computer, whose life cannot be asked about.
    bool isOfAnotherComputer() const;
    // Whether it names a process that runs on this computer now, other than this one: a
    // record of an earlier boot, or of a process that has ended, names none.
    bool namesLiveProcessHere() const;

    // The start time of the process `pid` on this computer; 0 when it does not run (or has
    // ended and waits to be reaped).
    static quint64 startTimeOf(qint64 pid);
    // What the lock file open as `fd` holds, at most a record's worth.
    static QByteArray textOf(int fd);
    // The record of the lock file open as `fd`.
    static LockHolderRecord readFrom(int fd) { return parse(textOf(fd)); }
    // The host a lock file's `text` names: its third line, where every holder's record
    // has it (QLockFile's form too, which parse() takes for no record of ours).
    static QString hostIn(const QByteArray& text);
};
