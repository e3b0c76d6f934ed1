#pragma once

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

class QIODevice;

// Reads a picture's headers at offsets from where the device stood, each read checked
// against the bytes the device holds, and puts the device's position back when done.
// A sequential device reads as empty: headers are looked up out of order.
class HeaderBytes
{
public:
    explicit HeaderBytes(QIODevice* device);
    ~HeaderBytes();
    HeaderBytes(const HeaderBytes&) = delete;
    HeaderBytes& operator=(const HeaderBytes&) = delete;

    // The bytes from the start position to the end of the device.
    qint64 size() const { return length; }
    // `count` bytes at `offset`; empty when the device holds fewer.
    QByteArray at(qint64 offset, qint64 count) const;
    // Up to `count` bytes at `offset`, fewer at the end of the device.
    QByteArray upTo(qint64 offset, qint64 count) const;
    // True when `count` bytes at `offset` lie within the device.
    bool holds(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= length && count <= length - offset;
    }

    // A picture's sides as a header states them; invalid when either is not positive
    // or beyond what a size holds.
    static QSize pictureSize(qint64 width, qint64 height);
    // width x height (each taken as at most 2^24, beyond any real picture) x `samples`
    // (at most 2^8): a count of samples that no later multiplication by a few bytes
    // overflows.
    static qint64 samples(quint64 width, quint64 height, quint64 samples = 1);

    static quint32 big16(const QByteArray& bytes, int at);
    static quint32 big32(const QByteArray& bytes, int at);
    static quint64 big64(const QByteArray& bytes, int at);
    static quint32 little16(const QByteArray& bytes, int at);
    static quint32 little32(const QByteArray& bytes, int at);

private:
    QIODevice* device;
    qint64 start = 0;
    qint64 length = 0;
};
