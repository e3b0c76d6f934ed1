#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <memory>

// The desktop's system-wide hotkey service. The caller hands out the ids; the
// backend reports each press of a registered sequence with activated(id), on
// the GUI thread, after the native event has been handled.
class GlobalHotkeyBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The service of the running platform (X11; elsewhere every registration fails).
    static std::unique_ptr<GlobalHotkeyBackend> create();

    // Binds the first key of `sequence` under `id`. False when the service refused
    // it; errorString() then says why.
    virtual bool registerHotkey(int id, const QKeySequence& sequence) = 0;
    // Releases the binding of `id`; unknown ids are ignored.
    virtual void unregisterHotkey(int id) = 0;
    virtual QString errorString() const = 0;
    // False where the platform has no system-wide hotkeys at all (not X11): a refusal
    // there says nothing about the key.
    virtual bool servesHotkeys() const { return true; }
    // Whether another program holds the first key of `sequence` on the whole screen, so
    // that it never reaches a window of ours; false where that cannot be told.
    virtual bool isHeldElsewhere(const QKeySequence& sequence)
    {
        Q_UNUSED(sequence)
        return false;
    }

signals:
    void activated(int id);
};
