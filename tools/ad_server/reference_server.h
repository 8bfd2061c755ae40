#pragma once
// The reference implementation of every server the game talks to, on 127.0.0.1: the ad
// server's login, the house-ad pictures and the hearts' time server, each endpoint on its own
// free port so that each can be "down" on its own (its port is held but nothing listens, so a
// connection is refused). The web-view pages belong on the login endpoint's host, the ad
// server's.
//
// Tests make one in-process and stop it; the ad_server tool runs one for `--local-services`.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scenario.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string authorization;  // the header's value, "" when absent
    std::string body;
    // The body's fields as sent: split at '&' and the first '=', nothing decoded.
    std::map<std::string, std::string> form;
};

class ReferenceServer {
public:
    explicit ReferenceServer(Scenario scenario);
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Binds every endpoint to a free port; false with a one-line reason in `error`.
    bool start(std::string& error);
    // Ends waits of "slow" answers at once and closes every endpoint.
    void stop();

    // "http://127.0.0.1:PORT" of an endpoint, and the same without the scheme.
    std::string url(Endpoint endpoint) const;
    std::string hostAndPort(Endpoint endpoint) const;

    // Take effect on the next request; "down" only at start.
    void setFault(Endpoint endpoint, Fault fault);
    void setLoginReply(const nlohmann::json& reply);
    void setServerTime(int64_t unixSeconds);

    std::vector<ReceivedRequest> received(Endpoint endpoint) const;

private:
    struct Listener;

    void addRoutes(Endpoint endpoint, httplib::Server& server);
    // Applies the endpoint's fault; true when it answered the request itself.
    bool answerFault(Endpoint endpoint, const httplib::Request& request, httplib::Response& response);
    void record(Endpoint endpoint, const httplib::Request& request);
    void answerLogin(httplib::Response& response);
    void answerPage(const httplib::Request& request, httplib::Response& response);
    void answerPicture(const std::string& path, httplib::Response& response);
    void answerTime(httplib::Response& response);
    Scenario scenarioCopy() const;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    Scenario scenario_;
    std::map<std::string, std::string> pictureBytes_;
    std::vector<ReceivedRequest> received_[ALL_ENDPOINTS.size()];
    std::unique_ptr<Listener> listeners_[ALL_ENDPOINTS.size()];
};
