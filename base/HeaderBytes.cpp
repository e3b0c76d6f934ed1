/*
 * Reads a seekable device's bytes at offsets from the position where it was handed over, with
 * every read clamped to what remains. The destructor restores that position. Static helpers turn
 * header fields into sizes and big- or little-endian integers.
 */
#include "HeaderBytes.h"

#include <QIODevice>

HeaderBytes::HeaderBytes(QIODevice* device)
    : device(device)
{
    // For an unreadable or sequential device the pointer is cleared, so every read returns empty
    // and the destructor leaves the device alone.
    if (device && device->isReadable() && !device->isSequential()) {
        start = device->pos();
        length = qMax<qint64>(0, device->size() - start);
    } else {
        this->device = nullptr;
    }
}

HeaderBytes::~HeaderBytes()
{
    if (device)
        device->seek(start);
}

QByteArray HeaderBytes::at(qint64 offset, qint64 count) const
{
    if (!holds(offset, count))
        return QByteArray();
    const QByteArray bytes = upTo(offset, count);
    // A short read gives nothing, so callers never index past a partial header.
    return bytes.size() == count ? bytes : QByteArray();
}

QByteArray HeaderBytes::upTo(qint64 offset, qint64 count) const
{
    if (!device || offset < 0 || offset >= length || count <= 0)
        return QByteArray();
    if (!device->seek(start + offset))
        return QByteArray();
    return device->read(qMin(count, length - offset));
}

QSize HeaderBytes::pictureSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return QSize();
    return QSize(int(width), int(height));
}

qint64 HeaderBytes::samples(quint64 width, quint64 height, quint64 samples)
{
    constexpr quint64 mostSide = quint64(1) << 24;
    constexpr quint64 mostSamples = quint64(1) << 8;
    // The caps keep the product at most 2^24·2^24·2^8 = 2^56, well inside qint64.
    return qint64(qMin(width, mostSide) * qMin(height, mostSide) * qMin(samples, mostSamples));
}

quint32 HeaderBytes::big16(const QByteArray& bytes, int at)
{
    // Casting to quint8 first keeps a negative char from sign-extending into the high bits.
    return quint32(quint8(bytes[at])) << 8 | quint8(bytes[at + 1]);
}

quint32 HeaderBytes::big32(const QByteArray& bytes, int at)
{
    return big16(bytes, at) << 16 | big16(bytes, at + 2);
}

quint64 HeaderBytes::big64(const QByteArray& bytes, int at)
{
    return quint64(big32(bytes, at)) << 32 | big32(bytes, at + 4);
}

quint32 HeaderBytes::little16(const QByteArray& bytes, int at)
{
    return quint32(quint8(bytes[at + 1])) << 8 | quint8(bytes[at]);
}

quint32 HeaderBytes::little32(const QByteArray& bytes, int at)
{
    return little16(bytes, at + 2) << 16 | little16(bytes, at);
}
