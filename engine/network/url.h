#pragma once
// A URL taken apart for comparing where a link leads: scheme and host in lower case, the port
// filled in from the scheme when the URL names none, the path never empty ("/") and with its
// "." and ".." segments resolved, the query without its "?". A user name and password before
// the host and the fragment after "#" are dropped. Nothing when the text is not an absolute
// URL with a host, or holds what no URL may (spaces, control characters, backslashes).
#include <optional>
#include <string>

namespace engine {

struct Url {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;
    std::string query;

    static std::optional<Url> parse(const std::string& text);
};

}  // namespace engine
