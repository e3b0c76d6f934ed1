#pragma once

#include <QString>

// "Vorenda.conf" goes through the rules every stored file goes through before QSettings
// sees it, as QSettings itself would block on a FIFO, read a device, and write its file
// over whatever stands at the path:
// - it is opened only where it is a regular file (a link to one included), never blocking;
// - its encoding is told by its byte-order mark or its first bytes, and a file QSettings
//   would misread is written again in the form it reads (SettingsFileEncoding), through
//   a link to its target, once the file as it was is kept aside;
// - where it cannot be read (a folder, a device, a FIFO, a link to nothing, a file too
//   large or not ours to read) QSettings is given a copy of its own for this session, so
//   that nothing is written over what stands there.
class SettingsFileCheck
{
public:
    enum State {
        Absent,     // no file: a first start
        Sound,      // read as it is
        Converted,  // written again in the form QSettings reads; the old one kept
        Unreadable, // not read; this session's settings go to a copy of their own
    };
    enum Problem { NoProblem, IsFolder, NotAFile, LinkToNothing, TooLarge, CannotOpen };

    struct Result
    {
        State state = Absent;
        // The settings file, as QSettings names it.
        QString path;
        // Converted: the encoding decoded from, the copy of the file as it was (empty
        // where it held nothing), characters replaced and bytes read as Latin-1.
        QString from;
        QString kept;
        int replaced = 0;
        int asLatin1 = 0;
        // Converted but not written in place (or Unreadable): this session's settings go
        // to a copy of their own; the system's error number of the failed step.
        bool sessionCopy = false;
        Problem problem = NoProblem;
        int errorNumber = 0;
        // Where a link that leads to nothing points.
        QString linkTarget;
    };

    // Checks the settings file of this program (named by QCoreApplication) before any
    // QSettings object is made, and points QSettings at what it may read and write.
    static const Result& prepare();
    // What the last prepare() found.
    static const Result& last() { return result; }
    // The settings file's path, where QSettings looks for it for this user.
    static QString defaultPath();
    // The running program's: from now on QSettings reads and writes a copy of the user's
    // file in this process's runtime folder, and the user's file is written by the writer
    // thread (SettingsWriteBack). Nothing changes where the settings go to a copy of their
    // own already, or where no copy can be made. Copies that ended programs left are
    // removed.
    static bool writeBeside();
    // Removes this process's copy, either kind: at the program's end, once its settings
    // were handed over.
    static void endWriteBeside();

    // Larger than any settings file a user has: decoding it costs a few times its size.
    static constexpr qint64 largestFile = qint64(64) << 20;

private:
    static void useSessionCopy(const QByteArray& contents);

    static Result result;
};
