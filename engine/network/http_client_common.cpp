// What the HTTP client's two transports (libcurl on a desktop, the browser's fetch in a page)
// share: the one client of the process, the names of its requests, and which URLs it sends.
#include "engine/network/http_client.h"

#include <algorithm>
#include <atomic>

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

void HttpClient::cancel(RequestId id) {
    if (instance) instance->cancelRequest(id);
}

bool HttpClient::takeOutstanding(RequestId id) {
    const auto it = std::find(outstanding_.begin(), outstanding_.end(), id);
    if (it == outstanding_.end()) return false;
    outstanding_.erase(it);
    return true;
}

HttpClient::RequestId HttpClient::nextRequestId() {
    // Counted for the process, not the client: an id kept past a client's end never names a
    // request of the next one.
    static std::atomic<RequestId> last = 0;
    return ++last;
}

bool hasFetchableScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace engine
