#include "StoredSettings.h"

#include "StoredStateSave.h"

#include <QEvent>
#include <QSet>

#include <utility>

namespace {

// The objects whose changes wait for the delayed write.
QSet<StoredSettings*>& waiting()
{
    static QSet<StoredSettings*> objects;
    return objects;
}

} // namespace

StoredSettings::StoredSettings() = default;

StoredSettings::~StoredSettings()
{
    // QSettings' own destructor writes what is still waiting.
    waiting().remove(this);
}

bool StoredSettings::syncAll()
{
    const QSet<StoredSettings*> objects = std::exchange(waiting(), {});
    bool written = true;
    for (StoredSettings* settings : objects) {
        settings->sync();
        written = written && settings->status() == QSettings::NoError;
    }
    return written;
}

bool StoredSettings::event(QEvent* event)
{
    // QSettings asks for this once per object until its changes are written.
    if (event->type() == QEvent::UpdateRequest) {
        waiting().insert(this);
        StoredStateSave::instance().changed();
        return true;
    }
    return QSettings::event(event);
}
