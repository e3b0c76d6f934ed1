#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

class QAction;

// Tells the user, once for each key, that a global hotkey could not be set up because
// another program (often the window manager) holds the key: a message in the user's
// language that names the key and what it was to do. A window's command whose every key
// another program holds is told too: those keys never reach a window of ours. What comes
// together (the keys bound at start) is told in one message.
class RefusedHotkeyNotice : public QObject
{
    Q_OBJECT

public:
    // Listens to the hotkey manager from now on.
    static RefusedHotkeyNotice* install();
    // What `key` does: a command's name or the cabinet it shows; empty when unknown.
    static QString actionOf(const QKeySequence& key);
    // The line that tells one refused key.
    static QString lineFor(const QKeySequence& key);
    // Tells the commands among `actions` (a window's, with their keys) whose keys another
    // program all holds, each key once; nothing before install().
    static void checkWindowKeys(const QList<QAction*>& actions);

private:
    explicit RefusedHotkeyNotice(QObject* parent);
    void refused(const QKeySequence& key);
    void heldForCommand(const QKeySequence& key, const QString& command);
    void tellSoon();
    void tell();

    QSet<QKeySequence> told;
    QList<QKeySequence> waiting;
    // Whether another program held each window key looked at.
    QHash<QKeySequence, bool> heldWindowKeys;
    QList<QPair<QKeySequence, QString>> waitingCommands;
    bool tellingSoon = false;
};
