#pragma once

#include <dlfcn.h>

// Sets `function` to the function `name` of a library that dlopen() gave `handle` for;
// false when it has none. The decoding libraries are loaded so, in the child only.
template<typename Function>
bool findFunction(void* handle, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(::dlsym(handle, name));
    return *function != nullptr;
}
