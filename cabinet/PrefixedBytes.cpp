/*
 * A read-only sequential device serving a held prefix and then an outside byte range, with one
 * position counted across both.
 */
#include "PrefixedBytes.h"

#include <algorithm>
#include <cstring>

void PrefixedBytes::reset(const QByteArray& head, const char* bytes, qint64 size)
{
    if (isOpen())
        close();
    prefix = head;
    rest = bytes;
    restSize = size;
    position = 0;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 PrefixedBytes::bytesAvailable() const
{
    return prefix.size() + restSize - position + QIODevice::bytesAvailable();
}

qint64 PrefixedBytes::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    if (position < prefix.size()) {
        const qint64 part = std::min<qint64>(maxSize, prefix.size() - position);
        std::memcpy(data, prefix.constData() + position, size_t(part));
        done = part;
        position += part;
    }
    const qint64 offset = position - prefix.size();
    // Example: prefix 4, rest 10, a read of 6 from the start gives 4 prefix bytes, then 2 at
    // offset 0; at the end it returns 0.
    const qint64 part = std::min(maxSize - done, restSize - offset);
    if (part > 0) {
        std::memcpy(data + done, rest + offset, size_t(part));
        done += part;
        position += part;
    }
    return done;
}
