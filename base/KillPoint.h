#pragma once

// Named steps of the program's file handling at which a test can stop it dead, as a
// power cut or `kill -9` would at that very moment: the test sets VORENDA_KILL_AT to a
// step's name, and the program kills itself with SIGKILL when it reaches that step.
// Without the variable every call is a no-op.
namespace KillPoint {

// Kills the process when VORENDA_KILL_AT names `step`.
void reached(const char* step);

} // namespace KillPoint
