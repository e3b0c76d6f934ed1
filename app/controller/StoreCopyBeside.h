#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The session's cabinets, as they are in memory, kept in a new folder beside a store that
// another session took: a store of its own (the main list and every cabinet's file),
// never written over the other session's files.
// The copy is written into a hidden folder beside the store first, every file and folder
// of it synced, and only then renamed to its final name, so that a kill or a power cut
// never leaves a folder that looks finished and is not.
class StoreCopyBeside
{
    Q_DECLARE_TR_FUNCTIONS(StoreCopyBeside)

public:
    // Writes `mainList` and the file of every cabinet into a new folder beside `store`,
    // named after it and `host`, this computer; the new folder's path, or empty with the
    // system's words in `error`. Hidden folders an earlier keep left half-written are
    // removed first.
    static QString keep(const QString& store, const QString& host, const QByteArray& mainList, QString* error);
    // The start of the name of the hidden folder a copy of `store` is written into.
    static QString partialPrefix(const QString& store);
};
