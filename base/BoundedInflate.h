#pragma once

#include <QByteArray>
#include <QtGlobal>

class HeaderBytes;

// Inflates deflated data that lies in a picture's headers a piece at a time, never
// holding more than a piece of input and output, and stops once enough came out.
class BoundedInflate
{
public:
    // A zlib stream (PNG's text chunks) or bare deflate data (a zip entry).
    enum class Wrapping { Zlib, Raw };

    // How many bytes the `count` bytes at `offset` inflate to, counted up to `most`
    // and a piece beyond it (so a result above `most` says "too many"); damaged data
    // counts what came out before the damage.
    static qint64 size(const HeaderBytes& in, qint64 offset, qint64 count, qint64 most, Wrapping wrapping);
    // The first `bytes` bytes the data inflates to; fewer when it holds fewer.
    static QByteArray start(const HeaderBytes& in, qint64 offset, qint64 count, int bytes, Wrapping wrapping);
};
