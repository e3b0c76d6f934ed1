#pragma once

#include "SettingsFileCheck.h"

#include <QCoreApplication>
#include <QString>

// What the user is told, once, of a settings file that was written again in the form
// the program reads: which file, what was found in it, where it is kept as it was.
// Empty where nothing was written (a settings file that cannot be read is asked about
// by the store question).
class SettingsFileNotice
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFileNotice)

public:
    static QString text(const SettingsFileCheck::Result& file);
};
