#pragma once

#include <functional>

// Calls `work` for every part 0..parts-1, on at most `threads` threads, the calling
// one among them; the others are the threads this process keeps (PartThreads). While
// those serve another call, the calling thread does all the parts itself. A part that
// throws ends the call: parts not yet taken are not done, and the exception comes out
// here once no other thread works on the call.
void forEachPart(int parts, int threads, const std::function<void(int)>& work);
