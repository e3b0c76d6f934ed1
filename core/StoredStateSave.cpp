/*
 * Collects changes to the settings and the main list and writes them after saveDelay, or at once
 * through flush(). changed() starts the single-shot timer. write() calls the main list writer and
 * then writeSettings(), which syncs every StoredSettings object; when SettingsWriteBack is active,
 * it hands the file over and the outcome is reported later. A failed write starts the timer again.
 */
#include "StoredStateSave.h"

#include "SettingsWriteBack.h"
#include "StoredSettings.h"
#include "VorendaGlobal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <atomic>

namespace {

// Atomic, so that it may be set and read from different threads; true until a failed write is
// noted.
std::atomic<bool> preferencesWritten{true};

} // namespace

StoredStateSave& StoredStateSave::instance()
{
    // Ends with the application, with its timer.
    static QPointer<StoredStateSave> save;
    // Made again after the application deleted it, since the QPointer turns null then.
    if (!save) {
        save = new StoredStateSave;
        save->setParent(QCoreApplication::instance());
    }
    return *save;
}

StoredStateSave::StoredStateSave()
{
    timer.setSingleShot(true);
    timer.setInterval(saveDelay);
    connect(&timer, &QTimer::timeout, this, &StoredStateSave::write);
}

void StoredStateSave::setMainListWriter(std::function<bool(bool)> writer)
{
    mainListWriter = std::move(writer);
}

void StoredStateSave::setSettingsReport(std::function<void(bool)> report)
{
    settingsReport = std::move(report);
}

void StoredStateSave::changed()
{
    // A running timer is not restarted, so a stream of changes is written saveDelay after the
    // first one.
    if (!timer.isActive())
        timer.start();
}

bool StoredStateSave::writeBeforeCabinet()
{
    if (!mainListWriter || VorendaGlobal::readOnlyConfig)
        return true;
    return mainListWriter(false);
}

bool StoredStateSave::preferencesOnDisk()
{
    return preferencesWritten;
}

void StoredStateSave::notePreferencesOnDisk(bool written)
{
    preferencesWritten = written;
}

void StoredStateSave::flush()
{
    write();
}

void StoredStateSave::watchWindows()
{
    if (watching || !qGuiApp)
        return;
    watching = true;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &StoredStateSave::changed);
}

void StoredStateSave::write()
{
    // Stopping first lets flush() stand in for a pending timed write.
    timer.stop();
    if (VorendaGlobal::readOnlyConfig)
        return;
    if (mainListWriter)
        mainListWriter(true);
    writeSettings();
}

bool StoredStateSave::writeSettings()
{
    if (VorendaGlobal::readOnlyConfig)
        return true;
    const bool written = StoredSettings::syncAll();
    // QSettings wrote a copy in memory: the user's file is written by the writer thread,
    // and told when it is on disk.
    if (written && SettingsWriteBack::isActive()) {
        // The outcome comes through the callback later, so true here says only that the copy in
        // memory was written.
        SettingsWriteBack::handOver(this, [this](bool onDisk) { settingsWritten(onDisk); });
        return true;
    }
    settingsWritten(written);
    return written;
}

void StoredStateSave::settingsWritten(bool written)
{
    // Nothing else would write them again: the cause may be gone at the next tick.
    if (!written && !timer.isActive())
        timer.start();
    if (settingsReport)
        settingsReport(written);
}
