#pragma once

#include <QByteArray>

class QIODevice;

// The data files are UTF-8, and an XML reader refuses the whole block it decodes at the
// first byte that is not: one byte from another editor's encoding would cost every
// record around it. Such bytes are mended before the reader sees them, each costing at
// most its own character: read as Latin-1 where the file holds no UTF-8 beyond ASCII
// (what an editor set to Latin-1 leaves), else as U+FFFD. A character that XML cannot
// carry (a NUL, another control character, U+FFFE, U+FFFF) is read as U+FFFD too.
struct RepairedUtf8
{
    // True when `data` goes to the reader as it is: sound UTF-8 of characters XML
    // carries, or a file whose BOM or declaration names another encoding, which the
    // reader decodes itself.
    static bool isSound(const QByteArray& data);
    // The same for what `device` reads from where it stands to its end, read a piece at
    // a time: a sound file need not be held whole.
    static bool isSound(QIODevice& device);
    // `data` mended; `bytes` is `data` itself when it is sound.
    static RepairedUtf8 of(const QByteArray& data);
    // True when a BOM or the XML declaration of `data` names an encoding other than UTF-8.
    static bool namesAnotherEncoding(const QByteArray& data);

    QByteArray bytes;
    // Characters read as U+FFFD, and bytes read as Latin-1.
    int replaced = 0;
    int asLatin1 = 0;
};
