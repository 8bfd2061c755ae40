#pragma once
// The shared HTTP client. Requests run on one worker thread (libcurl's multi interface), so a
// slow or dead server never holds up a frame; their completions are delivered on the main
// thread, at the start of the director's frame, in the order the transfers finished. The
// worker loads libcurl when the first request comes; where it cannot, it says so in one line
// and every request fails as one that found no network.
//
// Limits: every request gives up after the connect timeout (no connection yet) or the total
// timeout (the whole exchange), and a response body beyond the size cap fails the request
// rather than filling memory. Redirects are not followed; https verifies the peer and host.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/http_request.h"

namespace engine {

struct CurlLibrary;

class HttpClient {
public:
    struct Limits {
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{15000};
        size_t maxResponseBytes = 4 * 1024 * 1024;
    };

    static HttpClient* getInstance();
    // Cancels what is in flight or waiting (their completions never run) and stops the worker.
    // Safe to call when no client was ever made; the next getInstance() starts a fresh one.
    static void destroyInstance();

    // The HTTP library the clients made afterwards load: a file, or a name the system's loader
    // searches for. By default the system's libcurl the build found.
    static void setLibraryPath(std::string path);

    // Applies to requests sent afterwards.
    void setLimits(const Limits& limits);
    // Until the director has shown a frame no transfer starts, and libcurl is not loaded: for a
    // program's start-up, so that loading it (and the two dozen libraries it brings) never
    // delays the first picture. Requests sent meanwhile wait, as for a slow network.
    void holdUntilFirstFrame();

    // Names a request sent, for cancelling it: never 0, and never given twice in a process.
    using RequestId = uint64_t;
    RequestId send(HttpRequest request);
    // Drops a request: its completion never runs, and a transfer under way is stopped. Does
    // nothing for a request whose completion has run or that was dropped, and nothing when no
    // client is there (the client's end cancelled its requests). On the main thread, as send().
    static void cancel(RequestId id);

    // Runs the completions of the transfers that have finished. The director calls it once per
    // frame (from its second frame on it also lets the transfers held for the first one start);
    // tests and tools that drive no director may call it themselves.
    void dispatchCompletions();
    // Requests sent whose completion has not run yet.
    size_t getPendingCount() const;
    // Blocks until a finished transfer waits for dispatch or nothing is pending, at most
    // `limit`; true unless the limit passed, and at once while the transfers are held for the
    // first frame. For tests and tools that must wait for the network.
    bool waitForFinishedTransfer(std::chrono::milliseconds limit);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Transfer;
    struct Queued {
        RequestId id;
        HttpRequest request;
    };
    struct Finished {
        RequestId id;
        HttpCompletion completion;
        HttpResponse response;
    };

    HttpClient();
    static RequestId nextRequestId();
    void cancelRequest(RequestId id);
    // Takes a request off the outstanding ones (under the lock, where there is one); false
    // when it is not among them: its completion ran, or it was cancelled.
    bool takeOutstanding(RequestId id);
    void runWorker();
    bool waitForFirstRequest();
    bool openLibrary();
    void failRequestsUntilStopped(const std::string& reason);
    void startQueuedTransfers();
    void stopCancelledTransfers();
    void collectFinishedTransfers();
    void finish(std::unique_ptr<Transfer> transfer, HttpResponse response);
    void fail(Queued queued, std::string reason);

    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    // Wakes the worker while it has no libcurl yet (afterwards libcurl's own wake-up does).
    std::condition_variable requestQueued_;
    Limits limits_;
    std::vector<Queued> queued_;
    std::vector<Finished> finished_;
    std::vector<Finished> dispatching_;
    // Sent, and neither completed nor cancelled, in the order sent.
    std::vector<RequestId> outstanding_;
    // Cancelled while the worker carries them out: it stops them.
    std::vector<RequestId> cancelled_;
    bool stopping_ = false;
    bool heldForFirstFrame_ = false;

    std::string libraryPath_;
    const CurlLibrary* curl_ = nullptr;  // set by the worker before multi_
    void* multi_ = nullptr;  // CURLM, set under the lock once the worker has libcurl
    std::vector<std::unique_ptr<Transfer>> running_;
    std::thread worker_;
    int frameService_ = 0;
};

}  // namespace engine
