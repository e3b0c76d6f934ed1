#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a data file made fit for a strict XML reader before it sees them, so
// that what an editor or a careless hand left costs its characters, not the records
// around them, as lenient readers do:
// - a byte-order mark decides the encoding (UTF-8, UTF-16 or UTF-32 in either order),
//   whatever the declaration says, else the zero bytes around a first "<" (UTF-16 or
//   UTF-32 without a mark); a file in another encoding is converted to UTF-8 and its
//   declaration made to say so;
// - bytes that are not UTF-8 are mended as RepairedUtf8 does;
// - an "&" that starts no reference, and a "<" that starts no markup (inside an
//   attribute value, or in text where no tag follows), are read as the characters
//   they are, and so is a "]]>" in text, which ends nothing there;
// - whatever follows the end of the root element, but for white space, comments and
//   processing instructions, is dropped: it is no part of the document.
// A sound file costs one pass over its bytes and is handed on as it is.
struct ReadableXml
{
    static ReadableXml of(const QByteArray& data);

    // True when anything was mended: the file is not what the reader read.
    bool mended() const
    {
        return !convertedFrom.isEmpty() || replaced > 0 || asLatin1 > 0 || ampersands > 0 || lessThans > 0
               || closers > 0 || droppedAfterRoot;
    }

    QByteArray bytes;
    // The encoding the file was converted from, empty when it was UTF-8.
    QString convertedFrom;
    // Characters read as U+FFFD (bytes not UTF-8, or not characters XML carries), and
    // bytes read as Latin-1.
    int replaced = 0;
    int asLatin1 = 0;
    // Stray "&" and "<" read as text.
    int ampersands = 0;
    int lessThans = 0;
    // "]]>" in text read as text.
    int closers = 0;
    // Something stood after the end of the root element and was dropped.
    bool droppedAfterRoot = false;
};
