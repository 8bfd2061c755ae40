/*
 * Carries out HTTP requests on a worker thread and delivers the answers in the director's frame.
 * send() queues a request; the worker loads libcurl for the first one, turns queued requests into
 * transfers and moves their results to finished_, from which dispatchCompletions() calls the
 * completions. The queues, the outstanding ids, the limits and the flags are shared under mutex_,
 * while running_ belongs to the worker until it is joined. An id stays in outstanding_ until its
 * answer is delivered or it is cancelled, and an answer whose id is gone is dropped.
 */
#include "engine/network/http_client.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/log.h"
#include "engine/network/curl_library.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

std::string& libraryPathForNewClients() {
    static std::string path = kCurlLibraryName;
    return path;
}

}  // namespace

// One request while the worker carries it out. Owned by the worker from start to finish.
struct HttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    RequestId id = 0;
    HttpRequest request;
    size_t maxResponseBytes = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overflowed = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, as it still refers to the header list. It must already be off
    // the multi handle. A transfer made by fail() has neither handle nor list, so its null curl is
    // never used.
    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
        if (headers) curl->listFreeAll(headers);
    }

    // Called by curl for each piece of the body. A body may reach the limit exactly: with a limit
    // of 100 and 90 bytes held, 10 more are kept, but 11 stop the transfer.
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

// Clients that already exist keep the path they copied when they were constructed.
void HttpClient::setLibraryPath(std::string path) { libraryPathForNewClients() = std::move(path); }

HttpClient::HttpClient() : libraryPath_(libraryPathForNewClients()) {
    frameService_ = Director::getInstance()->addFrameService([this] { dispatchCompletions(); });
    // Started last, because the worker reads libraryPath_ without the lock.
    worker_ = std::thread([this] { runWorker(); });
}

HttpClient::~HttpClient() {
    // From here on no completion is called; requests still outstanding are only counted in the
    // log.
    Director::getInstance()->removeFrameService(frameService_);
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        multi = multi_;
    }
    requestQueued_.notify_all();
    if (multi) curl_->multiWakeup(multi);
    worker_.join();
    // Read again after the join: the worker may have opened the library after the copy above was
    // taken. With the worker gone, running_ can be touched here, and each handle must leave the
    // multi handle before it is cleaned up.
    if (multi_) {
        for (auto& transfer : running_) curl_->multiRemoveHandle(multi_, transfer->easy);
        running_.clear();
        curl_->multiCleanup(multi_);
    }
    if (!outstanding_.empty()) log("HttpClient: %zu request(s) cancelled", outstanding_.size());
}

void HttpClient::setLimits(const Limits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

// The hold keeps the worker in waitForFirstRequest(), so libcurl is not even loaded until
// dispatchCompletions() lifts it. Once a frame has been counted, calling this holds nothing.
void HttpClient::holdUntilFirstFrame() {
    std::lock_guard lock(mutex_);
    // Once transfers run there is nothing left to hold back.
    if (!multi_) heldForFirstFrame_ = Director::getInstance()->getTotalFrames() == 0;
}

HttpClient::RequestId HttpClient::send(HttpRequest request) {
    const RequestId id = nextRequestId();
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({id, std::move(request)});
        outstanding_.push_back(id);
        multi = multi_;
    }
    // With a multi handle the worker sleeps in curl's poll, otherwise on the condition variable.
    // If it is just loading the library, neither signal is needed: it takes the queue before its
    // first poll.
    if (multi) {
        curl_->multiWakeup(multi);
    } else {
        requestQueued_.notify_one();
    }
    return id;
}

void HttpClient::cancelRequest(RequestId id) {
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!takeOutstanding(id)) return;
        // Not started yet: it never will be.
        if (std::erase_if(queued_, [id](const Queued& queued) { return queued.id == id; }) > 0) return;
        // The worker has it: it stops the transfer, or finish() drops the answer (without
        // libcurl there is no transfer to stop).
        if (!multi_) return;
        // The id has left queued_, so only the worker can reach the transfer; curl handles in use
        // must not be touched from this thread.
        cancelled_.push_back(id);
        multi = multi_;
    }
    if (multi) curl_->multiWakeup(multi);
}

void HttpClient::dispatchCompletions() {
    {
        std::lock_guard lock(mutex_);
        // Run at the start of a frame: from the second on, the first was shown.
        if (heldForFirstFrame_ && Director::getInstance()->getTotalFrames() > 0) {
            heldForFirstFrame_ = false;
            requestQueued_.notify_one();
        }
        if (finished_.empty()) return;
        // Swapping gives the worker an empty list to fill while this one is walked without the
        // lock.
        std::swap(dispatching_, finished_);
    }
    // Outside the lock: a completion may send the next request, or cancel one whose answer
    // is further down this list.
    for (Finished& done : dispatching_) {
        {
            std::lock_guard lock(mutex_);
            // Taken one at a time, right before each call, so that a completion can still cancel a
            // later answer in the same batch.
            if (!takeOutstanding(done.id)) continue;
        }
        if (done.completion) done.completion(this, &done.response);
    }
    dispatching_.clear();
    std::lock_guard lock(mutex_);
    // Delivery may have emptied outstanding_ or the hold may be over, and
    // waitForFinishedTransfer() waits for either.
    finishedChanged_.notify_all();
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard lock(mutex_);
    return outstanding_.size();
}

bool HttpClient::waitForFinishedTransfer(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // False only when the time runs out. A held client returns true at once, because the hold ends
    // in dispatchCompletions() and waiting here could not bring an answer.
    return finishedChanged_.wait_for(lock, limit,
                                     [this] { return !finished_.empty() || outstanding_.empty() || heldForFirstFrame_; });
}

void HttpClient::runWorker() {
    if (!waitForFirstRequest() || !openLibrary()) return;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        startQueuedTransfers();
        stopCancelledTransfers();
        int stillRunning = 0;
        curl_->multiPerform(multi_, &stillRunning);
        collectFinishedTransfers();
        // Sleeps until a socket is ready, a timeout of curl's own falls due, or send() or the
        // destructor wakes it.
        curl_->multiPoll(multi_, nullptr, 0, 1000, nullptr);
    }
}

bool HttpClient::waitForFirstRequest() {
    std::unique_lock lock(mutex_);
    requestQueued_.wait(lock, [this] { return stopping_ || (!queued_.empty() && !heldForFirstFrame_); });
    return !stopping_;
}

// Runs on the worker. On failure it returns only when the client is being destroyed, having
// answered requests with the error until then.
bool HttpClient::openLibrary() {
    std::string error;
    curl_ = loadCurlLibrary(libraryPath_, error);
    void* multi = curl_ ? curl_->multiInit() : nullptr;
    if (!multi) {
        if (error.empty()) error = "no transfers can be started";
        log("HttpClient: cannot load the HTTP library: %s; requests fail", error.c_str());
        failRequestsUntilStopped("no HTTP library: " + error);
        return false;
    }
    // multi_ is published under the lock after curl_ is set, so a thread that reads a non-null
    // multi_ under the lock can use curl_ as well.
    std::lock_guard lock(mutex_);
    multi_ = multi;
    return true;
}

void HttpClient::failRequestsUntilStopped(const std::string& reason) {
    std::unique_lock lock(mutex_);
    for (;;) {
        requestQueued_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::vector<Queued> requests;
        requests.swap(queued_);
        // finish() locks mutex_ itself, so calling fail() with the lock held would deadlock.
        lock.unlock();
        for (Queued& queued : requests) fail(std::move(queued), reason);
        lock.lock();
    }
}

void HttpClient::startQueuedTransfers() {
    std::vector<Queued> requests;
    Limits limits;
    {
        std::lock_guard lock(mutex_);
        requests.swap(queued_);
        // Copied along with the queue: setLimits() affects transfers started later, not those
        // already running.
        limits = limits_;
    }
    for (Queued& queued : requests) {
        if (!hasFetchableScheme(queued.request.url)) {
            fail(std::move(queued), "only http:// and https:// URLs are fetched");
            continue;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->curl = curl_;
        transfer->id = queued.id;
        transfer->request = std::move(queued.request);
        transfer->maxResponseBytes = limits.maxResponseBytes;
        CURL* easy = curl_->easyInit();
        transfer->easy = easy;
        // Several options below hand curl pointers into this Transfer: the body, the error buffer
        // and the object itself. It lives on the heap, so moving its unique_ptr into running_
        // leaves them valid.
        const HttpRequest& r = transfer->request;
        curl_->easySetOption(easy, CURLOPT_URL, r.url.c_str());
        curl_->easySetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is therefore an answer of its own: a 302 ends as a failure with the text
        // "HTTP status 302".
        curl_->easySetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_->easySetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_->easySetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_->easySetOption(easy, CURLOPT_NOSIGNAL, 1L);
        curl_->easySetOption(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
        curl_->easySetOption(easy, CURLOPT_TIMEOUT_MS, long(limits.totalTimeout.count()));
        // Turns away a response that announces too large a size; Transfer::write() catches one
        // that does not announce it.
        curl_->easySetOption(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxResponseBytes));
        curl_->easySetOption(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_->easySetOption(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_->easySetOption(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_->easySetOption(easy, CURLOPT_PRIVATE, transfer.get());
        if (r.type == HttpRequest::Type::POST) {
            curl_->easySetOption(easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes; without it curl would measure the
            // body as a C string. The body itself is not copied, so it must outlive the transfer.
            curl_->easySetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            curl_->easySetOption(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        for (const std::string& line : r.headers) transfer->headers = curl_->listAppend(transfer->headers, line.c_str());
        // Without this curl adds "Expect: 100-continue" to larger bodies and waits for a reply.
        transfer->headers = curl_->listAppend(transfer->headers, "Expect:");
        curl_->easySetOption(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_->multiAddHandle(multi_, easy);
        running_.push_back(std::move(transfer));
    }
}

// An id gets here only after its request left queued_, so by now its transfer is in running_ or
// already finished.
void HttpClient::stopCancelledTransfers() {
    std::vector<RequestId> cancelled;
    {
        std::lock_guard lock(mutex_);
        cancelled.swap(cancelled_);
    }
    for (const RequestId id : cancelled) {
        const auto it = std::find_if(running_.begin(), running_.end(),
                                     [id](const auto& transfer) { return transfer->id == id; });
        // One that finished meanwhile has had its answer dropped.
        if (it == running_.end()) continue;
        // Must come before the erase, which destroys the easy handle.
        curl_->multiRemoveHandle(multi_, (*it)->easy);
        running_.erase(it);
    }
}

void HttpClient::collectFinishedTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied now, because the message is no longer valid once its handle is removed from the
        // multi handle.
        const CURLcode result = message->data.result;
        curl_->multiRemoveHandle(multi_, easy);
        auto it = std::find_if(running_.begin(), running_.end(),
                               [easy](const auto& transfer) { return transfer->easy == easy; });
        if (it == running_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        running_.erase(it);

        HttpResponse response;
        curl_->easyGetInfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
        if (result != CURLE_OK) {
            // The limit shows up in two ways: as curl's own size error, or as the write error
            // caused by Transfer::write(), which only the flag tells apart from other write
            // errors.
            if (transfer->overflowed || result == CURLE_FILESIZE_EXCEEDED) {
                char text[96];
                std::snprintf(text, sizeof text, "response larger than %zu bytes", transfer->maxResponseBytes);
                response.errorBuffer = text;
            } else {
                response.errorBuffer = transfer->error[0] ? transfer->error : curl_->easyErrorText(result);
            }
        } else {
            // An error status keeps its body: a 404 page reaches the completion with succeeded
            // left false. A transfer that broke off delivers no partial body.
            response.body = std::move(transfer->body);
            response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
            if (!response.succeeded) response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
        }
        finish(std::move(transfer), std::move(response));
    }
}

// Wraps the request in a Transfer without a curl handle, so that it takes the same way through
// finish() and also works when no library was loaded.
void HttpClient::fail(Queued queued, std::string reason) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = queued.id;
    transfer->request = std::move(queued.request);
    HttpResponse response;
    response.errorBuffer = std::move(reason);
    finish(std::move(transfer), std::move(response));
}

// Runs on the worker and must be called without mutex_ held. The completion is only stored here,
// never called.
void HttpClient::finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    response.tag = transfer->request.tag;
    std::lock_guard lock(mutex_);
    // A request cancelled while it ran has no one to hear its answer.
    if (std::find(outstanding_.begin(), outstanding_.end(), transfer->id) == outstanding_.end()) return;
    finished_.push_back({transfer->id, std::move(transfer->request.completion), std::move(response)});
    finishedChanged_.notify_all();
}

}  // namespace engine
