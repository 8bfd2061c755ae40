/*
 * Reads the manifest in file order, skips blank lines and stops at the first name not found under
 * the resource root, so one call reports one file.
 */
#include "asset_manifest.h"

#include <sstream>

#include "engine/storage/file_utils.h"

namespace {
constexpr const char* kManifest = "manifest.txt";
}  // namespace

std::string firstMissingAsset(const engine::FileUtils& files) {
    const std::string root = files.getResourceRoot();
    const std::string manifest = files.getStringFromFile(root + kManifest);
    if (manifest.empty()) return kManifest;
    std::istringstream names(manifest);
    for (std::string name; std::getline(names, name);)
        if (!name.empty() && !files.isFileExist(root + name)) return name;
    return "";
}
