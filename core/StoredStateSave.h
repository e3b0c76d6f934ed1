#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The save rule of what the program keeps beside the cabinets: the main list
// ("Vorenda.dat") and the settings file. Whatever the user changes there is written by
// itself, saveDelay ms after the change as a cabinet's change is, and at once when the
// program quits in order.
//
// A change need not announce itself: every value the user edits is edited from a window
// of the program (a panel, a dialog, a menu, a cabinet), so a window that takes or gives
// up the focus counts as a change, as does a settings write. After the delay the main
// list is built and written when it differs from what was last written, and the settings
// values the program holds in memory are written when they differ from the file's;
// building the list costs far less than writing it.
class StoredStateSave : public QObject
{
public:
    // The delay of every save: a cabinet's, the main list's, the settings'.
    static constexpr int saveDelay = 3000;

    static StoredStateSave& instance();

    // The controller's: builds the main list and writes it when it differs from what it
    // last wrote, and writes the settings values held in memory that differ from the
    // file's; without `cabinetsToo` the list keeps naming the cabinets it named. It returns
    // whether the preferences it writes are on disk now. Null for none (the program is
    // not running).
    void setMainListWriter(std::function<bool(bool cabinetsToo)> writer);
    // The controller's: told after every write of the settings file whether everything
    // waiting for it reached the disk. Null for none.
    void setSettingsReport(std::function<void(bool written)> report);
    // Something stored may have changed: written after saveDelay ms, joined with the
    // changes that follow within the delay.
    void changed();
    // The preferences of the main list, written now when they differ: a cabinet's file is
    // written only after them, so that a setting that guards the cabinet (the kiosk
    // password) is never behind the cabinet's flag that relies on it. The list of
    // cabinets stays as it was, as a cabinet's file is on disk before the list names it.
    // False when the preferences could not be written: what they guard must wait.
    bool writeBeforeCabinet();
    // Whether the preferences of the main list last written reached the disk: set and
    // asked by the writer thread (StoreWriter), in the order the files are written, so a
    // cabinet that carries the kiosk flag is not written after a password that failed.
    static bool preferencesOnDisk();
    static void notePreferencesOnDisk(bool written);
    // The settings values waiting for the settings file, written now; true once all are
    // on disk, or handed to the writer thread where it writes the user's file
    // (SettingsWriteBack), which tells the outcome later. A write that failed is tried
    // again at the next tick, until it succeeds.
    bool writeSettings();
    // Everything still waiting is written now: at an orderly quit.
    void flush();
    bool isPending() const { return timer.isActive(); }
    // From now on a window that takes or gives up the focus counts as a change.
    void watchWindows();

private:
    StoredStateSave();
    void write();
    void settingsWritten(bool written);

    QTimer timer;
    std::function<bool(bool)> mainListWriter;
    std::function<void(bool)> settingsReport;
    bool watching = false;
};
