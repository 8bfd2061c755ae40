#pragma once
// Parts of the engine that bring heavy libraries (the browser engine, the mixer, the HTTP
// library) are loaded when they are first needed: a module of our own with one exported
// function, or a system library whose functions are looked up by name.
#include <string>

namespace engine {

// The library at path (a file, or a library name the system's loader searches for), loaded
// now; null with the reason in error (no such file, not a loadable library, or a library it
// needs is missing). A library once loaded stays: what it starts cannot be taken out of a
// running process. Its own names stay its own: the program's copies of the same libraries are
// not bound to it, nor its to the program.
void* loadModule(const std::string& path, std::string& error);

// The function name of a module loadModule loaded from path; null with the reason in error.
void* findModuleFunction(void* module, const std::string& path, const char* name, std::string& error);

// The function entryName of the module at path, loaded now; null with the reason in error.
void* loadModuleEntry(const std::string& path, const char* entryName, std::string& error);

}  // namespace engine
