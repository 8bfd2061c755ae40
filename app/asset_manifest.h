#pragma once
// The build writes manifest.txt into the resource folder: every asset the game ships, one name
// a line. Checking it at start-up turns a broken install into one clear line instead of a crash
// or a blank screen once the game reaches the missing file.
#include <string>

namespace engine {
class FileUtils;
}

// The first asset the manifest names that the resource root lacks, "manifest.txt" itself when
// the manifest cannot be read, or "" when every asset is there.
std::string firstMissingAsset(const engine::FileUtils& files);
