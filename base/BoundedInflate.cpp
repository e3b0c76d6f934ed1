/*
 * Inflates deflated data in 64 KB pieces and hands each piece of zlib output to a callback that
 * decides whether to go on. size() counts output up to a bound, start() keeps the first bytes, and
 * whole() inflates an in-memory array into a result capped at `most`. All three share
 * inflatePieces, which owns the z_stream and ends it on every path after a successful init.
 */
#include "BoundedInflate.h"

#include "HeaderBytes.h"

#include <QBuffer>

#include <zlib.h>

#include <functional>

namespace {

// The size of both the input piece and the output buffer; one of each is held at a time.
constexpr qint64 pieceBytes = 64 * 1024;

// Negative bits make zlib read bare deflate with no header; adding 16 makes it expect a gzip
// header and trailer.
int windowBits(BoundedInflate::Wrapping wrapping)
{
    switch (wrapping) {
    case BoundedInflate::Wrapping::Raw:
        return -MAX_WBITS;
    case BoundedInflate::Wrapping::Gzip:
        return 16 + MAX_WBITS;
    case BoundedInflate::Wrapping::Zlib:
        break;
    }
    return MAX_WBITS;
}

// Feeds the data to zlib a piece at a time and hands each piece of output to `take`,
// which returns false once it has what it wants. True when the stream came to its end.
bool inflatePieces(const HeaderBytes& in, qint64 offset, qint64 count, BoundedInflate::Wrapping wrapping,
                   const std::function<bool(const char*, qint64)>& take)
{
    z_stream stream{};
    if (inflateInit2(&stream, windowBits(wrapping)) != Z_OK)
        return false;
    QByteArray output(int(pieceBytes), Qt::Uninitialized);
    qint64 done = 0;
    bool going = true;
    bool ended = false;
    while (going && done < count) {
        QByteArray input = in.upTo(offset + done, qMin(pieceBytes, count - done));
        // An empty read ends the loop without an error, so `ended` stays false for a source cut
        // short.
        if (input.isEmpty())
            break;
        done += input.size();
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(input.size());
        // Repeats while inflate fills the whole output buffer, since more output for this input
        // may still be pending.
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            const qint64 produced = output.size() - qint64(stream.avail_out);
            if (produced > 0 && !take(output.constData(), produced)) {
                going = false;
                break;
            }
            // Z_BUF_ERROR: no progress, for want of input (go on) or as damaged data.
            if (result == Z_BUF_ERROR) {
                // With input left over, Z_BUF_ERROR means no progress despite input, so it is
                // taken as damage; with none left, the next piece is fetched.
                going = stream.avail_in == 0;
                break;
            }
            if (result != Z_OK) {
                ended = result == Z_STREAM_END;
                going = false;
                break;
            }
            // All input consumed and room left in the output means this piece has given everything
            // it will.
            if (stream.avail_in == 0 && stream.avail_out != 0)
                break;
        }
    }
    inflateEnd(&stream);
    return ended;
}

} // namespace

qint64 BoundedInflate::size(const HeaderBytes& in, qint64 offset, qint64 count, qint64 most, Wrapping wrapping)
{
    qint64 total = 0;
    // The count stops only after the piece that passes `most`: with `most` at 100 KB, pieces of 64
    // and 64 KB stop it at 128 KB.
    inflatePieces(in, offset, count, wrapping, [&total, most](const char*, qint64 bytes) {
        total += bytes;
        return total <= most;
    });
    return total;
}

QByteArray BoundedInflate::start(const HeaderBytes& in, qint64 offset, qint64 count, int bytes, Wrapping wrapping)
{
    QByteArray result;
    inflatePieces(in, offset, count, wrapping, [&result, bytes](const char* data, qint64 produced) {
        // The last piece is clipped to the room left, so the result never exceeds `bytes`.
        result.append(data, int(qMin<qint64>(produced, bytes - result.size())));
        return result.size() < bytes;
    });
    return result;
}

bool BoundedInflate::whole(const QByteArray& data, qint64 most, Wrapping wrapping, QByteArray& inflated,
                           QString* error)
{
    inflated.clear();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    bool tooMany = false;
    bool ended = false;
    {
        const HeaderBytes in(&buffer);
        ended = inflatePieces(in, 0, in.size(), wrapping, [&](const char* bytes, qint64 produced) {
            // The piece that would overshoot is not appended, so `inflated` never exceeds `most`.
            // Stopping here also leaves `ended` false.
            tooMany = inflated.size() + produced > most;
            if (!tooMany)
                inflated.append(bytes, int(produced));
            return !tooMany;
        });
    }
    if (!tooMany && ended)
        return true;
    // Partial output is dropped on any failure, such as a truncated stream.
    inflated.clear();
    if (error)
        *error = tooMany ? QStringLiteral("inflates to more than %1 MB").arg(most / (1024 * 1024))
                         : QStringLiteral("is not a whole compressed stream");
    return false;
}
