#pragma once
// The C library's own file: a real shared library, for tests of loaders that must refuse one
// that lacks the functions they look for.
#include <dlfcn.h>

#include <cstdio>
#include <string>

inline std::string cLibraryFile() {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&std::fputs), &info) && info.dli_fname ? info.dli_fname : "";
}
