#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QIODevice;

// How a save stands a crash of the system. Either way the new file takes its name only
// once complete: while the system runs, no reader sees half a file.
enum class CrashSafety {
    // On the disk before it takes the name: after a crash the name holds the old file or
    // the whole new one. The save waits for the disk (a journal commit: a millisecond on
    // a quiet disk, far more on a busy one).
    Synced,
    // Its writing out is started, not waited for: after a crash the name may hold an
    // empty file. Only for files that are made again from their source when they cannot
    // be read, as the thumbnails of the cache are.
    Remade
};

// Writes the image to `path` through a new file beside it that is renamed over the
// name only when complete (and on the disk, as `safety` says), so a reader never sees
// half a picture.
// The rename replaces the directory entry itself: a link standing at `path` is
// replaced, never the file it points to. `format` names the image writer's format
// (any case), `quality` the writer's quality (-1: its default). On failure the old entry
// stays and `error` says why: the system's reason for a full disk or a name longer than
// the file system takes. The image's text (what a PNG reader gave it) is not written.
bool saveImageAtomically(const QImage& image, const QString& path, const QByteArray& format, QString* error,
                         int quality = -1, CrashSafety safety = CrashSafety::Synced);

// The bytes saveImageAtomically writes for the image; false, with `error` set, when the
// image writer fails.
bool encodeImage(const QImage& image, const QByteArray& format, QByteArray* bytes, QString* error, int quality = -1);

// Writes `bytes` to `path` the same way.
bool saveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         CrashSafety safety = CrashSafety::Synced);

// Writes a file to `path` the same way, its contents written by `write` into the new
// file; `write` returns false and sets its error when it could not write them all.
bool saveFileAtomically(const QString& path, const std::function<bool(QIODevice*, QString*)>& write, QString* error,
                        CrashSafety safety = CrashSafety::Synced);
