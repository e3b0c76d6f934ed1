#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>

class VorendaShelf;

// Why a key cannot be a hotkey, in the user's language: the quit key, which must go on
// quitting from every window, or a key another hotkey has already, which would take
// it from that one.
class HotkeyRefusal
{
    Q_DECLARE_TR_FUNCTIONS(HotkeyRefusal)

public:
    // A hotkey set elsewhere: a command of the program's, or the key of a cabinet.
    struct Taken
    {
        QKeySequence key;
        QString owner; // the command's or the cabinet's name
        bool cabinet = false;
    };

    // The program's commands with a hotkey, named as the user knows them.
    static QList<Taken> commands(const QKeySequence& showAll, const QKeySequence& hideAll,
                                 const QKeySequence& quickSearch);
    // The keys of the cabinets but `except`, which the user is setting.
    static QList<Taken> cabinets(const VorendaShelf* except = nullptr);
    // Empty when `key` may be a hotkey beside `taken`; an empty key always may.
    static QString reason(const QKeySequence& key, const QList<Taken>& taken);
    // The key that quits the program.
    static QKeySequence quitKey();
};
