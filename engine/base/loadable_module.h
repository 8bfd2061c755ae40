#pragma once
// Parts of the engine that bring heavy libraries (the browser engine, the mixer) are modules of
// their own, loaded when they are first needed, each with one exported function.
#include <string>

namespace engine {

// The function named entryName of the module at path, loaded now; null with the reason in
// error (no such file, not a loadable library, a library it needs is missing, or it has no
// such function). A module once loaded stays: what it starts cannot be taken out of a running
// process. Its own names stay its own: the program's copies of the same libraries are not
// bound to it, nor its to the program.
void* loadModuleEntry(const std::string& path, const char* entryName, std::string& error);

}  // namespace engine
