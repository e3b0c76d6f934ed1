#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QTemporaryDir;
class StoreFolderPlacement;

// Copies the store folder to a new place for the preferences' "Change Store Folder", on
// whichever thread runs it: cancel() may come from any other.
class StoreFolderCopy
{
public:
    // Told on the copying thread: before the first file (`done` 0) and after each file.
    using Progress = std::function<void(int done, int total)>;

    StoreFolderCopy(const QString& from, const QString& to);
    // Removes the hidden staging folder; a complete copy stays in place.
    ~StoreFolderCopy();
    StoreFolderCopy(const StoreFolderCopy&) = delete;
    StoreFolderCopy& operator=(const StoreFolderCopy&) = delete;

    // Copies every folder and regular file below `from` (hidden ones, sockets and pipes
    // not listed) to the same relative place below `to`, replacing files of the same
    // names there. All or nothing: the files are first copied into a hidden folder
    // inside `to`, each checked to hold as many bytes as were read from its original,
    // the filesystem synced (the kernel's word that they reached the device: nothing is
    // read back), and only then moved into place, the main data file last.
    // When anything fails or the copy is cancelled, `to` is left as it was. A file with
    // several names below `from` (hard links, as the cache makes) gets one copy with all
    // of them. Returns true when the copy is complete. Runs once.
    // From its start until this object goes, the settings name `to`, so that a copy cut
    // short by a kill is found at the next start. Before anything is copied, `to` gets a
    // hidden marker that says it holds an unfinished copy, with the paths the copy puts
    // there; only adopted() removes it, once the settings name `to` as the store.
    // A copy into a folder whose marker an earlier copy left takes out the files that
    // copy put there and this one does not bring.
    bool run(const Progress& progress = Progress());

    // Stops a run before its next file (or block of a large file) and undoes what it
    // did. A run that has moved everything into place by then stays complete: undo()
    // takes it back.
    void cancel();
    bool isCancelled() const;

    // After run(): the paths below `to` that could not be made (or, after undo(), put
    // back), empty when it succeeded or was cancelled; `reason()` says why the first of
    // them failed.
    QStringList failed() const { return failedPaths; }
    QString reason() const { return why; }
    bool isComplete() const { return complete; }

    // Takes a complete copy out of `to` again: what it moved in is removed, the files it
    // replaced are put back. True when `to` is as it was before the run.
    bool undo();
    // Makes a complete copy final: the staging folder goes with the files the copy
    // replaced, and the settings no longer name `to`. undo() is then no longer possible.
    // The marker stays until adopted().
    void keep();
    // The settings name `folder` as the store: the copy in it is finished, its marker goes.
    static void adopted(const QString& folder);

    // True when `folder` is `root` itself or lies inside it, symbolic links resolved: a
    // copy of `root` into such a folder would copy itself. Missing folders count by
    // their cleaned absolute paths.
    static bool isWithin(const QString& folder, const QString& root);
    // True when `folder` holds a store of its own: its main data file "Vorenda.dat", and
    // no marker of an unfinished copy.
    static bool holdsStore(const QString& folder);
    // True when a copy into `folder` was cut short before the settings named it.
    static bool holdsUnfinishedCopy(const QString& folder);
    // Runs a copy to its end on the calling thread and adopts it; returns its failed().
    static QStringList copy(const QString& from, const QString& to, QString* reason = nullptr);
    // Removes the hidden folder a copy cut short (the program killed during it) left in
    // its target, named by the settings, and in `storeFolder`; returns the folders
    // removed. The marker of `storeFolder` goes too: the settings name it only once its
    // copy was complete. Run at start, before anything else may copy.
    static QStringList removeLeftCopies(const QString& storeFolder);

private:
    bool fail(const QStringList& paths, const QString& reason);
    // Whether the store this session holds, when it is `from`, is still its own; sets
    // the reason when not.
    bool storeStillOurs();
    bool stage(const Progress& progress);
    bool syncStaged();
    bool placeStaged();
    bool markUnfinished();
    void removeMarkerMade();
    bool copyFile(const QString& source, const QString& destination, QString& reason) const;

    class UnderWay;
    struct Entry
    {
        QString source;
        QString relative;
        bool folder = false;
    };

    const QString from;
    const QString to;
    std::atomic<bool> cancelled {false};
    bool started = false;
    bool complete = false;
    bool markerMade = false;
    QList<Entry> entries;
    // The files an earlier copy cut short put into `to`, relative to it.
    QStringList earlierCopy;
    QStringList failedPaths;
    QString why;
    std::unique_ptr<UnderWay> underWay;
    std::unique_ptr<QTemporaryDir> staging;
    std::unique_ptr<StoreFolderPlacement> placement;
};
