#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class HeaderBytes;

// Inflates deflated data a piece at a time, never holding more than a piece of input
// and output beside what the caller keeps, and stops once enough came out: a few
// kilobytes of deflated data can stand for gigabytes.
class BoundedInflate
{
public:
    // A zlib stream (PNG's text chunks), bare deflate data (a zip entry) or a gzip
    // stream (an SVGZ picture).
    enum class Wrapping { Zlib, Raw, Gzip };

    // How many bytes the `count` bytes at `offset` inflate to, counted up to `most`
    // and a piece beyond it (so a result above `most` says "too many"); damaged data
    // counts what came out before the damage.
    static qint64 size(const HeaderBytes& in, qint64 offset, qint64 count, qint64 most, Wrapping wrapping);
    // The first `bytes` bytes the data inflates to; fewer when it holds fewer.
    static QByteArray start(const HeaderBytes& in, qint64 offset, qint64 count, int bytes, Wrapping wrapping);
    // `data` inflated whole into `inflated`, when the stream ends within it and gives
    // at most `most` bytes; otherwise false, `inflated` empty and `error`, when given,
    // saying why.
    static bool whole(const QByteArray& data, qint64 most, Wrapping wrapping, QByteArray& inflated,
                      QString* error = nullptr);
};
