#pragma once

#include <QString>

// Where the files vorenda brings along lie: installed, its helpers in libexec/vorenda/ and
// its data in share/vorenda/, both found from the program's own folder; in a build tree,
// everything beside the program.
namespace ProgramFolders {

// The folder of the helper programs (Kestrim, Dovalin, Tulmar, Sarnek).
QString helpers();
// The path of the data file `name` the program brings along.
QString dataFile(const QString& name);

} // namespace ProgramFolders
