#pragma once
// A URL taken apart by the HTTP library's parser, for comparing where a link leads: scheme and
// host in lower case, the port filled in from the scheme when the URL names none, the path
// never empty ("/"). Nothing when the text is not an absolute URL.
#include <optional>
#include <string>

namespace engine {

struct Url {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;

    static std::optional<Url> parse(const std::string& text);
};

}  // namespace engine
