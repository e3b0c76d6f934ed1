#include "BoundedInflate.h"

#include <zlib.h>

namespace {

bool fail(QByteArray& inflated, QString* error, const QString& why)
{
    inflated.clear();
    if (error)
        *error = why;
    return false;
}

} // namespace

bool inflateGzip(const QByteArray& gzip, qint64 mostBytes, QByteArray& inflated, QString* error)
{
    inflated.clear();
    z_stream stream{};
    // 16 + the largest window: a gzip header, not a bare zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return fail(inflated, error, QStringLiteral("cannot inflate"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = uInt(gzip.size());
    constexpr int chunkBytes = 64 * 1024;
    int result = Z_OK;
    while (result == Z_OK) {
        // One byte past the bound tells a stream that would go on from one that ends there.
        const qint64 room = qMin<qint64>(chunkBytes, mostBytes + 1 - inflated.size());
        if (room <= 0)
            break;
        const int had = inflated.size();
        inflated.resize(had + int(room));
        stream.next_out = reinterpret_cast<Bytef*>(inflated.data() + had);
        stream.avail_out = uInt(room);
        result = inflate(&stream, Z_NO_FLUSH);
        inflated.resize(had + int(room - stream.avail_out));
    }
    inflateEnd(&stream);
    if (inflated.size() > mostBytes)
        return fail(inflated, error, QStringLiteral("inflates to more than %1 MB").arg(mostBytes / (1024 * 1024)));
    if (result != Z_STREAM_END)
        return fail(inflated, error, QStringLiteral("not a whole gzip stream"));
    return true;
}
