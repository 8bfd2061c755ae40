#pragma once
// Where the game's resources lie, judged from where its program lies, so that a build and an
// installed copy each find their own, whatever the current folder, and neither reaches into
// the source or build tree of the machine it was built on.
#include <filesystem>

// The resource folder for the program at `executable`: ../share/catch-the-wig beside an
// installed program's bin/ folder, or Resources/ beside a program in a build folder; the first
// that holds a manifest. When neither does, the installed one, so that the start-up check names
// the file an install lacks.
std::filesystem::path resourceRootBeside(const std::filesystem::path& executable);

// The running program's own file ("" where the system does not say).
std::filesystem::path runningExecutable();
