#include "web_module_location.h"

#include <system_error>

namespace {
// Given by the build: the installed module's folder relative to the installed program's, and
// the module's file name.
constexpr const char* kInstalledFolder = WIG_INSTALLED_WEB_MODULE_FROM_PROGRAM;
constexpr const char* kModuleFile = WIG_WEB_MODULE;
}  // namespace

std::filesystem::path webModuleBeside(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = (folder / kInstalledFolder / kModuleFile).lexically_normal();
    const std::filesystem::path built = folder / kModuleFile;
    std::error_code ignored;
    if (!std::filesystem::exists(installed, ignored) && std::filesystem::exists(built, ignored)) return built;
    return installed;
}
