// What the HTTP client's two transports (libcurl on a desktop, the browser's fetch in a page)
// share: the one client of the process, and which URLs it sends.
#include "engine/network/http_client.h"

namespace engine {

namespace {
HttpClient* instance = nullptr;
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool hasFetchableScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace engine
