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
    // The encoding the first bytes of `data` show where no mark names one: text that
    // begins with an ASCII character has zero bytes beside it in UTF-16 ("x\0" or "\0x")
    // and UTF-32. Null when they show none of them: UTF-8, or a single-byte encoding.
    static const char* encodingOfFirstBytes(const QByteArray& data);
};
