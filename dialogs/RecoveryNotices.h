#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QMessageBox;

// What the program mended in the user's files without being asked (a cabinet read back
// from a kept copy, cabinets taken back into the list) is told to the user once: each
// text in a message of its own that waits for no answer, and never twice in a session.
class RecoveryNotices
{
public:
    static RecoveryNotices& instance();

    void tell(const QString& text);
    // The texts told so far, in order.
    QStringList told() const { return texts; }
    // Starts a new session within one process, in which every text is told again.
    void forget() { texts.clear(); }

private:
    RecoveryNotices() = default;

    QStringList texts;
    // The notices shown, in order; those closed since are null.
    QList<QPointer<QMessageBox>> open;
};
