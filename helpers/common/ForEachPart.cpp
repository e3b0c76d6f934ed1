#include "ForEachPart.h"

#include "PartThreads.h"

#include <algorithm>

void forEachPart(int parts, int threads, const std::function<void(int)>& work)
{
    const int helpers = std::min(threads, parts) - 1;
    if (helpers > 0 && PartThreads::ofThisProcess().run(parts, helpers, work))
        return;
    // One thread asked for, or the kept ones busy: only a part that shares out work of
    // its own, or a test, calls while another call runs.
    for (int part = 0; part < parts; ++part)
        work(part);
}
