#include "KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

void KillPoint::reached(const char* step)
{
    static const char* const wanted = std::getenv("VORENDA_KILL_AT");
    if (wanted && std::strcmp(wanted, step) == 0)
        std::raise(SIGKILL);
}
