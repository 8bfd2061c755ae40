#pragma once
// Where one of the game's modules lies (the browser engine's, the mixer's), judged from where
// the game's program lies: in the installed game's own library folder, or beside a program in
// a build folder; the first that holds it. When neither does, the installed one, so that the
// one line saying it cannot be loaded names the file an install lacks.
#include <filesystem>

std::filesystem::path moduleBeside(const std::filesystem::path& executable, const std::filesystem::path& moduleFile);
