#pragma once

#include <QByteArray>
#include <QString>

// Whether a file of the data folder that no list names is a cabinet's at all. Its name
// alone says little: another program's database or document may carry a name of the
// same form. Only what begins as the program's XML is taken for a cabinet, damaged or
// not; anything else is no cabinet, and a start leaves it as it is.
namespace CabinetFileSignature {

// True when `start`, the first bytes of a file, begins like a cabinet data file.
bool looksLikeCabinet(const QByteArray& start);

// True when the regular file at `path` begins like a cabinet data file.
bool fileLooksLikeCabinet(const QString& path);

// The bytes read from the start of a file to tell.
constexpr qint64 bytesRead = 64 * 1024;

} // namespace CabinetFileSignature
