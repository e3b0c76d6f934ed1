#pragma once

#include <QString>

// Why what stands at a path is no regular file the program can read, as far as it can
// be told once the open failed. It only explains the failure to the user: what stands
// there may change after it was looked at, so no decision to read or write rests on it.
struct ReadRefusal
{
    enum Kind {
        None,         // a regular file that opens for reading
        Missing,      // nothing at all (also a link that leads nowhere)
        Folder,
        Fifo,
        Socket,
        Device,       // a character or block device
        NoPermission, // the user may not read it
        Other,        // the system's words in `systemError`
    };

    Kind kind = None;
    // What stands there is a symbolic link to it.
    bool throughLink = false;
    // What the system said, for Other (and the log).
    QString systemError;

    static ReadRefusal of(const QString& path);
    // In words for the log ("a link to a device", "Permission denied").
    QString logText() const;
};
