#include "engine/network/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<Url> Url::parse(const std::string& text) {
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    // Any scheme is taken apart (the caller decides which it accepts); nothing is guessed.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const auto scheme = part(handle.get(), CURLUPART_SCHEME, 0);
    const auto host = part(handle.get(), CURLUPART_HOST, 0);
    if (!scheme || !host || host->empty()) return std::nullopt;
    Url url;
    url.scheme = lowerCase(*scheme);
    url.host = lowerCase(*host);
    if (const auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)) url.port = std::atoi(port->c_str());
    url.path = part(handle.get(), CURLUPART_PATH, 0).value_or("");
    // Appended rather than assigned: GCC 12 warns falsely (-Wrestrict) on assigning "/" here.
    if (url.path.empty()) url.path.push_back('/');
    return url;
}

}  // namespace engine
