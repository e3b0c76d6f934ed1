#pragma once

#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>

// The two entry points of a fuzz target: libFuzzer calls them, and so does the replay
// driver, which runs every file of the target's corpus once.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The set-up most targets share, as their LLVMFuzzerInitialize: the environment and an
// application object of `kind` (Core, Gui or Widgets: FuzzEnvironment::Application).
// A target that sets up more writes its own, starting with FuzzEnvironment::start.
#define VORENDA_FUZZ_SETUP(kind)                                                                                       \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        FuzzEnvironment::start(FuzzEnvironment::Application::kind);                                                    \
        return 0;                                                                                                      \
    }
