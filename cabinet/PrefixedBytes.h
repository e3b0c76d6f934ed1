#pragma once

#include <QByteArray>
#include <QIODevice>

// Reads a few bytes of its own, then bytes held elsewhere, without copying those: a
// reader resumed in the middle of a file gets the elements it stands in first.
class PrefixedBytes : public QIODevice
{
public:
    // Opens for reading `prefix`, then the `size` bytes at `rest`, which must outlive
    // the reading.
    void reset(const QByteArray& prefix, const char* rest, qint64 size);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray prefix;
    const char* rest = nullptr;
    qint64 restSize = 0;
    qint64 position = 0;
};
