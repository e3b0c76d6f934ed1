#pragma once

#include <QSettings>

// The program's settings file ("Vorenda.conf") as every part of the program writes it.
// QSettings writes a change at the next turn of the event loop, each object on its own;
// these objects leave the writing to StoredStateSave, which writes every change after
// the same delay as a cabinet's, and at once at an orderly quit. A temporary one writes
// its changes when it ends, as QSettings does.
class StoredSettings : public QSettings
{
public:
    StoredSettings();
    ~StoredSettings() override;
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // Writes the changes of every object still waiting; true when all of them are
    // on disk.
    static bool syncAll();

protected:
    bool event(QEvent* event) override;
};
