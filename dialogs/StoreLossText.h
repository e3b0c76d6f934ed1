#pragma once

#include "StoreOwner.h"

#include <QCoreApplication>
#include <QString>

// The words for a store folder that is not this session's any more: why a save waits,
// and the message that tells the user once what happened and what to do.
class StoreLossText
{
    Q_DECLARE_TR_FUNCTIONS(StoreLossText)

public:
    // Why the saves into `folder` wait, a sentence for the list of files not saved;
    // `host` names the computer that holds a taken store (empty when unknown), `error`
    // the system's reason for the loss (0 for none).
    static QString reason(StoreOwner::Loss loss, const QString& folder, const QString& host = QString(),
                          int error = 0);
    // reason() for the loss `store` has now; who holds the store is read from its lock
    // file only when it was taken.
    static QString reason(const StoreOwner& store);
    // The message for the user; for a taken store, the question that follows it.
    static QString message(StoreOwner::Loss loss, const QString& folder, const QString& host = QString(),
                           int error = 0);
    // "on the computer "name"", or "on another computer" where `host` is empty.
    static QString where(const QString& host);
};
