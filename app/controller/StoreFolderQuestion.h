#pragma once

#include <QCoreApplication>
#include <QString>

// The store folder is confirmed, not assumed. Where the settings name a folder that is
// not there (a drive not mounted yet) or cannot be read, or where the settings file
// itself cannot be read, the user is asked before anything is made: look again, choose
// another folder, make a new store there (the default one, where the settings are not
// known), or quit. A first start, whose settings name no folder, makes the default store
// unasked.
class StoreFolderQuestion
{
    Q_DECLARE_TR_FUNCTIONS(StoreFolderQuestion)

public:
    // The answers, in the order of their buttons.
    enum Answer { LookAgain, ChooseAnother, MakeNew, Quit };

    // True when the store folder may be used: it is there, or the user chose or made
    // one. False when the user quit, and where nobody can answer (said on standard
    // error); `exitStatus` is then the program's: 0 after the user's answer, 1 else.
    static bool confirm(int* exitStatus);

    // What keeps the store folder from being used unasked, as the question says it;
    // empty when nothing does. `settingsAnswered`: the user has answered for the
    // settings file that cannot be read.
    static QString obstacle(bool settingsAnswered);
    // Why the settings file cannot be read, in a sentence.
    static QString settingsProblem();
};
