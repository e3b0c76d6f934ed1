#pragma once

#include <QCoreApplication>
#include <QString>

class StoreLock;

// Where the store folder's lock cannot be had for any reason but another program
// holding it, the user decides, before anything is read or written, whether to quit
// (the default) or to start without it, knowing that another Vorenda on the same store
// could then overwrite their changes.
class UnlockedStoreQuestion
{
    Q_DECLARE_TR_FUNCTIONS(UnlockedStoreQuestion)

public:
    // Whether a window can be shown that someone may answer: not so on the platforms
    // that show nothing (offscreen, minimal), where a question would wait for ever.
    static bool canBeAsked();
    // Asks whether to start without the lock that `lock` could not take on `folder`;
    // true for Start Anyway. Where nobody can be asked, says why on standard error and
    // answers Quit.
    static bool startAnyway(const QString& folder, const StoreLock& lock);
    // The question's text.
    static QString text(const QString& folder, const StoreLock& lock);
    // Why `lock` could not take the lock on `folder`, in one or two sentences.
    static QString reason(const QString& folder, const StoreLock& lock);
};
