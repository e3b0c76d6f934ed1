#pragma once

#include <QDir>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// Moves a store copy's staged files into their target folder and remembers each step,
// so that the target can be put back as it was: what was moved in taken out again, what
// it replaced moved back, the folders it made removed.
class StoreFolderPlacement
{
public:
    // `spare`: a folder on the target's filesystem (the staging folder) that keeps the
    // files replaced until the placement is undone or given up.
    StoreFolderPlacement(const QString& target, const QString& spare);

    // Makes the folder `relative` below the target unless it is there.
    bool makeFolder(const QString& relative);
    // Renames `staged` to `relative` below the target; a file of that name there is
    // first moved into the spare folder.
    bool place(const QString& staged, const QString& relative);
    // Moves the file `relative` below the target into the spare folder.
    bool setAside(const QString& relative);
    // Takes back every step, the last first. Returns the paths that could not be put
    // back as they were; the steps are forgotten either way.
    QStringList undo();
    // Flushes the lists of names of the folders that were changed to the disk, so that
    // the names moved in stay after a crash.
    void sync() const;

private:
    const QDir target;
    const QString spare;
    QStringList madeFolders;
    QList<QPair<QString, QString>> placed; // destination, the file it replaced
    QSet<QString> touchedFolders;
};
