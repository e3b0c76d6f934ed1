#pragma once

#include "StoreOwner.h"

#include <QObject>
#include <QPointer>

class VorendaMain;

// Tells the user once for each loss of the store while the program runs: its drive
// not mounted, the folder not there or not answering (with the system's reason), or
// another folder in its place (what to do to get the changes saved),
// or the store taken by another session, which offers to quit or to keep this session's
// cabinets in a new folder beside the store. A store that comes back is saved into by
// the saves that wait for it, without a word; the message of its loss, where it still
// waits for its OK, goes.
class StoreLossNotice : public QObject
{
    Q_OBJECT

public:
    explicit StoreLossNotice(VorendaMain* controller);

private:
    void lossChanged();
    // Shows the message of the loss of now, again while the loss changes under it.
    void tell();
    // Closes the message of a loss that is over, where it still waits for its OK.
    void withdrawNotice();
    // Asks without waiting, as tell() does: the answer goes to takenStoreAnswered().
    void askAboutTakenStore(const QString& folder, const QString& host);
    void takenStoreAnswered(int answer, const QString& folder, const QString& host);
    void keepCopy(const QString& folder, const QString& host);

    QPointer<VorendaMain> controller;
    StoreOwner::Loss told = StoreOwner::NoLoss;
    bool telling = false;
    // The message of a loss shown now; empty while none is.
    QString shown;
};
