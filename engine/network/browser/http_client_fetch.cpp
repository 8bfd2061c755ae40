// The HTTP client of a browser build: each request is one of the browser's own fetches, run by
// the browser while the game goes on, its completion delivered in the director's frame as on the
// desktop. The browser decides what a page may reach: a server that does not allow this page's
// origin, or a page served over https asking for http, answers as if it were down. Redirects
// are followed by the browser and cannot be refused here; the connect timeout is part of the
// total one.
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"

namespace engine {

// One request while the browser carries it out; the fetch's user data points back here.
struct HttpClient::Transfer {
    HttpClient* client = nullptr;
    RequestId id = 0;
    HttpRequest request;
    size_t maxResponseBytes = 0;
    // "Name", "value", ... and a null: the form the fetch takes its headers in.
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerList;
    emscripten_fetch_t* fetch = nullptr;

    ~Transfer() {
        if (fetch) emscripten_fetch_close(fetch);
    }

    static void succeeded(emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->done(true); }
    static void failed(emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->done(false); }

    void done(bool transferred) {
        HttpResponse response;
        response.tag = request.tag;
        response.responseCode = fetch->status;
        if (fetch->numBytes > maxResponseBytes) {
            char text[64];
            std::snprintf(text, sizeof text, "response larger than %zu bytes", maxResponseBytes);
            response.errorBuffer = text;
        } else if (!transferred && fetch->status == 0) {
            response.errorBuffer = "no response (refused, not allowed for this page, or timed out)";
        } else {
            response.body.assign(fetch->data, size_t(fetch->numBytes));
            response.succeeded = fetch->status >= 200 && fetch->status < 300;
            if (!response.succeeded) response.errorBuffer = "HTTP status " + std::to_string(fetch->status);
        }
        // Hands itself over last: finishing closes the fetch and frees this transfer.
        for (auto it = client->running_.begin(); it != client->running_.end(); ++it) {
            if (it->get() != this) continue;
            std::unique_ptr<Transfer> self = std::move(*it);
            client->running_.erase(it);
            client->finish(std::move(self), std::move(response));
            return;
        }
    }
};

HttpClient::HttpClient() {
    frameService_ = Director::getInstance()->addFrameService([this] { dispatchCompletions(); });
}

// Closing a fetch still running cancels it; its call-backs never come.
HttpClient::~HttpClient() { Director::getInstance()->removeFrameService(frameService_); }

void HttpClient::setLimits(const Limits& limits) { limits_ = limits; }

// A fetch costs the page nothing to start: there is nothing to hold back.
void HttpClient::holdUntilFirstFrame() {}

HttpClient::RequestId HttpClient::send(HttpRequest request) {
    const RequestId id = nextRequestId();
    outstanding_.push_back(id);
    if (!hasFetchableScheme(request.url)) {
        HttpResponse response;
        response.tag = request.tag;
        response.errorBuffer = "only http:// and https:// URLs are fetched";
        finished_.push_back({id, std::move(request.completion), std::move(response)});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->maxResponseBytes = limits_.maxResponseBytes;
    for (const std::string& line : transfer->request.headers) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        transfer->headerTexts.push_back(line.substr(0, colon));
        transfer->headerTexts.push_back(value == std::string::npos ? "" : line.substr(value));
    }
    for (const std::string& text : transfer->headerTexts) transfer->headerList.push_back(text.c_str());
    transfer->headerList.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, transfer->request.type == HttpRequest::Type::POST ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeout.count());
    attributes.requestHeaders = transfer->headerList.data();
    if (!transfer->request.body.empty()) {
        attributes.requestData = transfer->request.body.data();
        attributes.requestDataSize = transfer->request.body.size();
    }
    attributes.userData = transfer.get();
    attributes.onsuccess = Transfer::succeeded;
    attributes.onerror = Transfer::failed;
    Transfer* started = transfer.get();
    running_.push_back(std::move(transfer));
    started->fetch = emscripten_fetch(&attributes, started->request.url.c_str());
    return id;
}

// A fetch still running is closed, which cancels it; an answer already in is dropped when its
// turn comes.
void HttpClient::cancelRequest(RequestId id) {
    if (!takeOutstanding(id)) return;
    std::erase_if(running_, [id](const std::unique_ptr<Transfer>& transfer) { return transfer->id == id; });
}

void HttpClient::finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    finished_.push_back({transfer->id, std::move(transfer->request.completion), std::move(response)});
}

void HttpClient::dispatchCompletions() {
    if (finished_.empty()) return;
    std::swap(dispatching_, finished_);
    // A completion may send the next request, or cancel one whose answer is further down.
    for (Finished& done : dispatching_) {
        if (!takeOutstanding(done.id)) continue;
        if (done.completion) done.completion(this, &done.response);
    }
    dispatching_.clear();
}

size_t HttpClient::getPendingCount() const { return outstanding_.size(); }

// A page cannot wait for the network inside a frame: the answers come between frames.
bool HttpClient::waitForFinishedTransfer(std::chrono::milliseconds) {
    return !finished_.empty() || outstanding_.empty();
}

}  // namespace engine
