// The URL parser of a browser build: the browser's own (the one its address bar and links
// use), giving the same parts as the desktop's: scheme and host in lower case, the port filled
// in from the scheme when the URL names none, the path never empty, the query without its "?".
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <vector>

#include "engine/network/url.h"

// The parts, one per line (scheme, host, port, path, query), into the buffer; 0 when the text
// is no absolute URL or the parts do not fit.
EM_JS(int, browserUrlParts, (const char* text, char* buffer, int size), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (error) {
        return 0;
    }
    var defaultPorts = {"http:": 80, "https:": 443, "ftp:": 21, "ws:": 80, "wss:": 443};
    var port = url.port ? parseInt(url.port, 10) : (defaultPorts[url.protocol] || 0);
    var parts = [url.protocol.slice(0, -1), url.hostname.toLowerCase(), String(port), url.pathname,
                 url.search.slice(1)].join("\n");
    if (lengthBytesUTF8(parts) + 1 > size) return 0;
    stringToUTF8(parts, buffer, size);
    return 1;
});

namespace engine {

std::optional<Url> Url::parse(const std::string& text) {
    // The browser escapes what a path may not hold, at most tripling it.
    std::vector<char> buffer(text.size() * 3 + 64);
    if (!browserUrlParts(text.c_str(), buffer.data(), int(buffer.size()))) return std::nullopt;
    std::string parts[5];
    const char* cursor = buffer.data();
    for (std::string& part : parts) {
        const char* end = cursor;
        while (*end != '\0' && *end != '\n') ++end;
        part.assign(cursor, end);
        cursor = *end == '\n' ? end + 1 : end;
    }
    if (parts[1].empty()) return std::nullopt;
    Url url;
    url.scheme = parts[0];
    url.host = parts[1];
    url.port = std::atoi(parts[2].c_str());
    url.path = parts[3].empty() ? "/" : parts[3];
    url.query = parts[4];
    return url;
}

}  // namespace engine
