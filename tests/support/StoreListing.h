#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Writes `Vorenda.dat` in the store folder `store` listing the one cabinet `id`, and
// makes the store's Data folder; false when either could not be written.
bool writeStoreListing(const QString& store, const QString& id);

// Every entry below the store folder `store`, hidden ones too, by its path relative to
// it: a digest of a file's bytes, "(folder)" for a folder, "(other)" for anything else
// that is no file (a link, a pipe), so that a test can see that nothing was written.
QMap<QString, QByteArray> storeContents(const QString& store);
