/*
 * Finds the running program through /proc and picks the resource folder that belongs to it.
 */
#include "resource_root.h"

#include <system_error>

namespace {
// Both relative to the program's folder, given by the build from its install and build layouts.
constexpr const char* kInstalledResources = WIG_INSTALLED_RESOURCES_FROM_PROGRAM;
constexpr const char* kBuildResources = WIG_BUILD_RESOURCES_FROM_PROGRAM;
// Must stay the name that firstMissingAsset reads.
constexpr const char* kManifest = "manifest.txt";
}  // namespace

std::filesystem::path resourceRootBeside(const std::filesystem::path& executable) {
    // An empty executable gives an empty folder, which makes both candidates relative to the
    // current directory.
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = (folder / kInstalledResources).lexically_normal();
    const std::filesystem::path built = folder / kBuildResources;
    std::error_code ignored;
    // With the error_code overload, a folder that cannot be examined counts as lacking its
    // manifest instead of throwing.
    if (!std::filesystem::exists(installed / kManifest, ignored) && std::filesystem::exists(built / kManifest, ignored))
        return built;
    return installed;
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}
