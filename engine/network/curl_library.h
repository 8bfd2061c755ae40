#pragma once
// The functions of libcurl the HTTP client uses, looked up by name in the system's library
// when the first request is made: a program that sends nothing never maps libcurl and the
// two dozen libraries it brings, and one that does pays for them on the HTTP worker, not
// before its first frame. Nothing of libcurl is linked; its header gives the types.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetOption;
    decltype(&curl_easy_getinfo) easyGetInfo;
    decltype(&curl_easy_strerror) easyErrorText;
    decltype(&curl_slist_append) listAppend;
    decltype(&curl_slist_free_all) listFreeAll;
};

// The library at path (a file, or a library name such as the build's kCurlLibraryName),
// loaded once and kept; null with the reason in error when it cannot be loaded or lacks one of
// the functions. Safe to call from any thread.
const CurlLibrary* loadCurlLibrary(const std::string& path, std::string& error);

// The name the system's libcurl is known by to the loader, as the build found it.
extern const char* const kCurlLibraryName;

}  // namespace engine
