#include "engine/network/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

// One request while the worker carries it out. Owned by the worker from start to finish.
struct HttpClient::Transfer {
    HttpRequest request;
    size_t maxResponseBytes = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overflowed = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->maxResponseBytes) {
            transfer->overflowed = true;
            return 0;  // makes curl stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    frameService_ = Director::getInstance()->addFrameService([this] { dispatchCompletions(); });
    worker_ = std::thread([this] { runWorker(); });
}

HttpClient::~HttpClient() {
    Director::getInstance()->removeFrameService(frameService_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    worker_.join();
    for (auto& transfer : running_) curl_multi_remove_handle(multi_, transfer->easy);
    running_.clear();
    curl_multi_cleanup(multi_);
    if (pending_ > 0) log("HttpClient: %zu request(s) cancelled", pending_);
}

void HttpClient::setLimits(const Limits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(request));
        ++pending_;
    }
    curl_multi_wakeup(multi_);
}

void HttpClient::dispatchCompletions() {
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        std::swap(dispatching_, finished_);
    }
    // Outside the lock: a completion may send the next request.
    for (Finished& done : dispatching_) {
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        if (done.completion) done.completion(this, &done.response);
    }
    dispatching_.clear();
    std::lock_guard lock(mutex_);
    finishedChanged_.notify_all();
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

bool HttpClient::waitForFinishedTransfer(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return finishedChanged_.wait_for(lock, limit, [this] { return !finished_.empty() || pending_ == 0; });
}

void HttpClient::runWorker() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        startQueuedTransfers();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        collectFinishedTransfers();
        // Sleeps until a socket is ready, a timeout of curl's own falls due, or send() or the
        // destructor wakes it.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

void HttpClient::startQueuedTransfers() {
    std::vector<HttpRequest> requests;
    Limits limits;
    {
        std::lock_guard lock(mutex_);
        requests.swap(queued_);
        limits = limits_;
    }
    for (HttpRequest& request : requests) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->maxResponseBytes = limits.maxResponseBytes;
        if (!hasFetchableScheme(transfer->request.url)) {
            HttpResponse response;
            response.errorBuffer = "only http:// and https:// URLs are fetched";
            finish(std::move(transfer), std::move(response));
            continue;
        }
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        const HttpRequest& r = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.totalTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (r.type == HttpRequest::Type::POST) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        for (const std::string& line : r.headers) transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        // Without this curl adds "Expect: 100-continue" to larger bodies and waits for a reply.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_multi_add_handle(multi_, easy);
        running_.push_back(std::move(transfer));
    }
}

void HttpClient::collectFinishedTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        auto it = std::find_if(running_.begin(), running_.end(),
                               [easy](const auto& transfer) { return transfer->easy == easy; });
        if (it == running_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        running_.erase(it);

        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
        if (result != CURLE_OK) {
            if (transfer->overflowed || result == CURLE_FILESIZE_EXCEEDED) {
                char text[96];
                std::snprintf(text, sizeof text, "response larger than %zu bytes", transfer->maxResponseBytes);
                response.errorBuffer = text;
            } else {
                response.errorBuffer = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
            }
        } else {
            response.body = std::move(transfer->body);
            response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
            if (!response.succeeded) response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
        }
        finish(std::move(transfer), std::move(response));
    }
}

void HttpClient::finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    response.tag = transfer->request.tag;
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(transfer->request.completion), std::move(response)});
    finishedChanged_.notify_all();
}

}  // namespace engine
