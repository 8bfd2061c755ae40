/*
 * Loads libcurl at run time and hands out one table of its functions per path. A known path is
 * answered from the map; otherwise the module is loaded, the table filled, libcurl initialised,
 * and only then is the table stored. A failed attempt is not stored, so the next call for that
 * path tries again.
 */
#include "engine/network/curl_library.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/base/loadable_module.h"

namespace engine {

const char* const kCurlLibraryName = WIG_CURL_LIBRARY_NAME;

namespace {

// The function type is deduced from the table's field, so the cast gives the address the signature
// from curl's header. Nothing checks that the name belongs to that field: a mismatched pair
// compiles and breaks at the call.
template <typename Function>
bool find(void* module, const std::string& path, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(findModuleFunction(module, path, name, error));
    return function != nullptr;
}

// Stops at the first function not found, which leaves the table partly filled; the caller must
// discard it.
bool findAll(void* module, const std::string& path, CurlLibrary& curl, std::string& error) {
    return find(module, path, "curl_global_init", curl.globalInit, error) &&
           find(module, path, "curl_multi_init", curl.multiInit, error) &&
           find(module, path, "curl_multi_cleanup", curl.multiCleanup, error) &&
           find(module, path, "curl_multi_wakeup", curl.multiWakeup, error) &&
           find(module, path, "curl_multi_add_handle", curl.multiAddHandle, error) &&
           find(module, path, "curl_multi_remove_handle", curl.multiRemoveHandle, error) &&
           find(module, path, "curl_multi_perform", curl.multiPerform, error) &&
           find(module, path, "curl_multi_poll", curl.multiPoll, error) &&
           find(module, path, "curl_multi_info_read", curl.multiInfoRead, error) &&
           find(module, path, "curl_easy_init", curl.easyInit, error) &&
           find(module, path, "curl_easy_cleanup", curl.easyCleanup, error) &&
           find(module, path, "curl_easy_setopt", curl.easySetOption, error) &&
           find(module, path, "curl_easy_getinfo", curl.easyGetInfo, error) &&
           find(module, path, "curl_easy_strerror", curl.easyErrorText, error) &&
           find(module, path, "curl_slist_append", curl.listAppend, error) &&
           find(module, path, "curl_slist_free_all", curl.listFreeAll, error);
}

}  // namespace

const CurlLibrary* loadCurlLibrary(const std::string& path, std::string& error) {
    static std::mutex mutex;
    // Never destroyed, as the libraries are never unloaded: a client torn down with the
    // program's statics can still clean up.
    static auto* loaded = new std::map<std::string, std::unique_ptr<CurlLibrary>>;
    // Held through the loading too, so two threads asking for a new path at once load and
    // initialise it once, and the second finds the first one's table.
    std::lock_guard lock(mutex);
    if (const auto it = loaded->find(path); it != loaded->end()) return it->second.get();
    void* module = loadModule(path, error);
    if (!module) return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    if (!findAll(module, path, *curl, error)) return nullptr;
    // Before any other call, as libcurl asks; once per process is enough.
    curl->globalInit(CURL_GLOBAL_DEFAULT);
    return loaded->emplace(path, std::move(curl)).first->second.get();
}

}  // namespace engine
