#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <atomic>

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
    // What the copy holds, made on the GUI thread from the cabinets in memory.
    struct Cabinet {
        QString name;
        QString fileName;
        QByteArray bytes;
    };
    struct Contents {
        QByteArray mainList;
        QVector<Cabinet> cabinets;
    };

    // The bytes of `mainList` and of every cabinet's file, as they are now; false with
    // the cause in `error` when a cabinet cannot be written (read only in part).
    static bool gather(const QByteArray& mainList, Contents* contents, QString* error);
    // Writes `contents` into a new folder beside `store`, named after it and `host`, this
    // computer; the new folder's path, or empty with the system's words in `error`.
    // Hidden folders an earlier keep left half-written are removed first. Runs on any
    // thread: it touches no cabinet. `written` counts the cabinet files written.
    static QString write(const QString& store, const QString& host, const Contents& contents, QString* error,
                         std::atomic<int>* written = nullptr);
    // gather() and write() in one.
    static QString keep(const QString& store, const QString& host, const QByteArray& mainList, QString* error);
    // The start of the name of the hidden folder a copy of `store` is written into.
    static QString partialPrefix(const QString& store);
};
