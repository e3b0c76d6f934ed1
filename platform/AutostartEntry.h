#pragma once

#include <QString>

// The XDG autostart entry "vorenda.desktop" that starts the program at login.
namespace AutostartEntry {

// Full path of the entry under $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
QString path();

// How the entry names the program at `executable`: by its plain name when that name found
// on the PATH is this very program, by its path when it lies in `installedBinFolder`.
// Empty for a program run from anywhere else (a build folder): a login must not start
// whatever happens to lie there later.
QString launcher(const QString& executable, const QString& installedBinFolder);

// The entry's text for the program started by `executable` (a path or a name on the PATH).
QByteArray contents(const QString& executable);

// Writes the entry atomically (an unchanged entry is left alone) or removes it.
// False when the entry could not be written or removed.
bool apply(bool on, const QString& executable);

} // namespace AutostartEntry
