#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QSet>

// Tells the user, once for each key, that a global hotkey could not be set up because
// another program (often the window manager) holds the key: a message in the user's
// language that names the key and what it was to do. Refusals that come together (the
// keys bound at start) are told in one message.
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

private:
    explicit RefusedHotkeyNotice(QObject* parent);
    void refused(const QKeySequence& key);
    void tell();

    QSet<QKeySequence> told;
    QList<QKeySequence> waiting;
};
