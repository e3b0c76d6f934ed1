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
    for (StoredSettings* settings : objects)
        settings->sync();
    // Every object of the file shares what waits for it, and what one failed to write
    // (a temporary one as it ended, or one above) waits there still: an object of that
    // file alone tries it again, and its status, which neither an earlier failure nor a
    // fallback file it cannot read sticks to, tells whether everything is on disk.
    QSettings file(QSettings().fileName(), QSettings::IniFormat);
    file.sync();
    return file.status() == QSettings::NoError;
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
