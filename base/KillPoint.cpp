/*
 * Reads both variables once, at the first call; the flag limits the pause to the step's first
 * visit, while a kill matches at every visit.
 */
#include "KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

void KillPoint::reached(const char* step)
{
    static const char* const killAt = std::getenv("VORENDA_KILL_AT");
    static const char* const pauseAt = std::getenv("VORENDA_PAUSE_AT");
    static bool paused = false;
    if (killAt && std::strcmp(killAt, step) == 0)
        std::raise(SIGKILL);
    if (pauseAt && !paused && std::strcmp(pauseAt, step) == 0) {
        paused = true;
        std::raise(SIGSTOP);
    }
}
