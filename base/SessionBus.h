#pragma once

// The D-Bus session bus this process may use: the one the session named, or the user's
// bus socket where one listens. With neither, the D-Bus library would start a bus daemon
// of its own for the display (autolaunch), which outlives the program: the bus is
// switched off for this process instead. The programs it starts get the environment as
// the user gave it. Set before the application object exists.
namespace SessionBus {

void useOnlyAnExistingOne();

} // namespace SessionBus
