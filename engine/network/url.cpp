#include "engine/network/url.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace engine {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// A backslash is refused with the rest: browsers read it as "/" in web URLs, so a host taken
// from the text around it could differ from the one a browser would go to.
bool holdsForbiddenCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; });
}

bool isScheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

bool isHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

// "[...]" around an IPv6 address.
bool isBracketedAddress(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view address = host.substr(1, host.size() - 2);
    return std::all_of(address.begin(), address.end(),
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

int defaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return 0;
}

// Decimal, 0 to 65535; -1 for anything else.
int portNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return -1;
    int port = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : -1;
}

// Host and port from the authority (what lies between "//" and the path), any user name and
// password before the last "@" left out. False when there is no valid host or port.
bool takeAuthorityApart(std::string_view authority, Url& url) {
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    const size_t colon = authority.rfind(':');
    const size_t bracket = authority.rfind(']');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (!isHostName(host) && !isBracketedAddress(host)) return false;
    url.host = lowerCase(host);
    url.port = port.empty() ? defaultPort(url.scheme) : portNumber(port);
    return url.port >= 0;
}

// "." or "..", also written with "%2e" as browsers read it.
int dotCount(std::string_view segment) {
    const std::string lower = lowerCase(segment);
    if (lower == "." || lower == "%2e") return 1;
    if (lower == ".." || lower == ".%2e" || lower == "%2e." || lower == "%2e%2e") return 2;
    return 0;
}

// The path with its "." and ".." segments resolved, as a browser requests it: "/ad/../x" is "/x".
std::string resolvedPath(std::string_view path) {
    if (path.empty()) return "/";
    std::vector<std::string_view> kept;
    bool endsInFolder = false;
    // The path starts with "/": every segment follows one.
    for (size_t start = 1; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        const int dots = dotCount(segment);
        if (dots == 2 && !kept.empty()) kept.pop_back();
        if (dots == 0) kept.push_back(segment);
        endsInFolder = dots != 0;
        start = end + 1;
    }
    std::string resolved;
    for (const std::string_view segment : kept) {
        resolved += '/';
        resolved += segment;
    }
    if (endsInFolder || resolved.empty()) resolved += '/';
    return resolved;
}

}  // namespace

std::optional<Url> Url::parse(const std::string& text) {
    if (holdsForbiddenCharacter(text)) return std::nullopt;
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !isScheme(std::string_view(text).substr(0, colon)) ||
        text.compare(colon + 1, 2, "//") != 0)
        return std::nullopt;
    Url url;
    url.scheme = lowerCase(std::string_view(text).substr(0, colon));
    std::string_view rest = std::string_view(text).substr(colon + 3);
    rest = rest.substr(0, rest.find('#'));
    const size_t pathStart = std::min(rest.find_first_of("/?"), rest.size());
    if (!takeAuthorityApart(rest.substr(0, pathStart), url)) return std::nullopt;
    rest.remove_prefix(pathStart);
    const size_t question = std::min(rest.find('?'), rest.size());
    url.path = resolvedPath(rest.substr(0, question));
    if (question < rest.size()) url.query = std::string(rest.substr(question + 1));
    return url;
}

}  // namespace engine
