#pragma once
// One HTTP exchange as the game describes it: what to send, and who hears the answer.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
struct HttpResponse;

// Runs on the main thread, in the director's frame. The response is never null when the
// client delivers it; callers that keep a "no response" branch of their own may still test it.
using HttpCompletion = std::function<void(HttpClient* client, HttpResponse* response)>;

struct HttpRequest {
    enum class Type { GET, POST };

    Type type = Type::GET;
    // http:// or https://; any other scheme fails without being sent.
    std::string url{};
    // Whole header lines, "Name: value".
    std::vector<std::string> headers{};
    // Sent as is, byte for byte (a POST with an empty body sends none).
    std::string body{};
    std::string tag{};
    HttpCompletion completion{};
};

// Only these URLs are sent: http:// and https://.
bool hasFetchableScheme(const std::string& url);

struct HttpResponse {
    // The request's tag, so one completion can serve several requests.
    std::string tag;
    // The transfer completed and the status is 2xx.
    bool succeeded = false;
    // 0 when no status line arrived (refused, timed out before the reply).
    long responseCode = 0;
    // The bytes received, also for a failed status; empty after a transfer error.
    std::string body;
    // Why it failed, in one line; empty on success.
    std::string errorBuffer;
};

}  // namespace engine
