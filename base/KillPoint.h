#pragma once

// Named steps of the program's file handling at which a test can stop it dead, as a
// power cut or `kill -9` would at that very moment: the test sets VORENDA_KILL_AT to a
// step's name, and the program kills itself with SIGKILL when it reaches that step.
// With VORENDA_PAUSE_AT naming the step instead, the program stops itself (SIGSTOP) the
// first time it gets there, so that a test can signal it in the midst of that step
// however fast or slow the machine, and then let it go on with SIGCONT.
// Without the variables every call is a no-op.
namespace KillPoint {

// Kills the process when VORENDA_KILL_AT names `step`; stops it once when
// VORENDA_PAUSE_AT does.
void reached(const char* step);

} // namespace KillPoint
