#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The session's cabinets, as they are in memory, kept in a new folder beside a store that
// another session took: a store of its own (the main list and every cabinet's file),
// never written over the other session's files.
class StoreCopyBeside
{
    Q_DECLARE_TR_FUNCTIONS(StoreCopyBeside)

public:
    // Writes `mainList` and the file of every cabinet into a new folder beside `store`,
    // named after it and `host`, this computer; the new folder's path, or empty with the
    // system's words in `error`.
    static QString keep(const QString& store, const QString& host, const QByteArray& mainList, QString* error);
    // The new folder's path beside `store`, not in use yet; empty when none can be made.
    static QString makeFolder(const QString& store, const QString& host, QString* error);
};
