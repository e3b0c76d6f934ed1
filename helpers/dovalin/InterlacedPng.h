#pragma once

#include <QByteArray>
#include <QSize>

// What libvips takes to make the thumbnail of an interlaced (Adam7) PNG: it cannot read
// such a picture row by row, so it decodes it whole first, at the bytes a pixel of its
// channels and depth, before it scales it.
namespace InterlacedPng {

// The memory the thumbnail of the PNG whose first bytes are `head` (its header chunk
// among them), of `size`, takes when it is interlaced; 0 for any other file.
qint64 decodeBytes(const QByteArray& head, const QSize& size);

} // namespace InterlacedPng
