#pragma once

#include <QString>

struct ReadRefusal;
class VorendaShelf;

// Tells the user, through the program's recovery notices, that a cabinet's data file is
// no file that can be read (a folder, a FIFO, a device, a file without the right to
// read it), why, and that nothing is written over it.
namespace UnreadableDataFileNotice {

// Why the file cannot be read, as a clause in the user's language ("it is a folder").
QString reason(const ReadRefusal& refusal);
void tell(VorendaShelf& shelf, const QString& file, const ReadRefusal& refusal);
// Why a save of the cabinet is refused while something it could not read stands at `file`.
QString saveRefused(const QString& file);

} // namespace UnreadableDataFileNotice
