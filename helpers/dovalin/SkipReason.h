#pragma once

#include <QSize>
#include <QString>

// Why Dovalin made no thumbnail of a file, as the line it writes says it: a reason code
// its client words for the user, the numbers that go with it, then Dovalin's own words
// for the log: "[too-large 4000 3300] 4000 x 3300 pixels need too much memory to decode".
// The codes:
//   missing        there is no such file
//   not-a-file     a FIFO, a device, a folder: no file a picture is kept in
//   not-a-picture  no format read here, or no picture in the file
//   too-large      decoding it would cost too much; the width and height when known
//   too-slow       not done by its deadline
//   not-saved      its thumbnail could not be written
//   unreadable     anything else: a damaged file, a decoder that failed or crashed
namespace SkipReason {

// `reason`, the words of a thumbnail's save that failed, with its code.
QString notSaved(const QString& reason);
// `reason` with its code in front, unless it has one: told from the state of the file at
// `path` and from the words, with `measured` (the picture's size once measured) for a
// picture refused as too large whose words state no size.
QString coded(const QString& reason, const QString& path, const QSize& measured);

} // namespace SkipReason
