#include "module_location.h"

#include <system_error>

namespace {
// Given by the build: the installed modules' folder relative to the installed program's.
constexpr const char* kInstalledFolder = WIG_INSTALLED_MODULES_FROM_PROGRAM;
}  // namespace

std::filesystem::path moduleBeside(const std::filesystem::path& executable, const std::filesystem::path& moduleFile) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = (folder / kInstalledFolder / moduleFile).lexically_normal();
    const std::filesystem::path built = folder / moduleFile;
    std::error_code ignored;
    if (!std::filesystem::exists(installed, ignored) && std::filesystem::exists(built, ignored)) return built;
    return installed;
}
