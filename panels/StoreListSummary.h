#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QObject;

// What the main list of a store folder says of that store: when it was last saved and how
// many cabinets it names. Read on a thread of its own: a folder on a slow or hung mount
// keeps that thread, never the window that asked.
struct StoreListSummary
{
    // False when the list could not be read; `error` says why.
    bool read = false;
    QString error;
    // The list file's modification time.
    QDateTime saved;
    // The cabinets it names (as far as it could be read, when it is damaged).
    int cabinets = 0;

    // Reads the main list of `folder` on the calling thread.
    static StoreListSummary of(const QString& folder);
    // Reads it on a new thread; `done` runs with the summary on the GUI thread, unless
    // `receiver` is gone by then.
    static void readLater(const QString& folder, QObject* receiver, std::function<void(const StoreListSummary&)> done);
};
