#pragma once

#include <QByteArray>

// The byte-order mark a text file starts with, which decides its encoding whatever
// the text itself says.
struct ByteOrderMark
{
    const char* bytes;
    int size;
    // The name QTextCodec knows the encoding by.
    const char* encoding;

    // The mark `data` starts with; null for none.
    static const ByteOrderMark* of(const QByteArray& data);
};
