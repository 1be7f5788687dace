#pragma once
// A function of a library opened with dlopen(), looked up by name into a typed pointer: false
// (and a null pointer) when the library lacks it. Any thread.

#include <dlfcn.h>

template <typename F>
bool ResolveDynamicSymbol(void *handle, const char *name, F &target)
{
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}
