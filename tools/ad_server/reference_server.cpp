#include "reference_server.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "GameEngine/Base64.h"
#include "web_pages.h"

namespace {

constexpr char LOGIN_PATH[] = "/velta/post/post_android.php";
constexpr char TIME_PATH[] = "/quillbay/getCurrentTime.php";
// Stands in the login reply's texts where the pictures endpoint's host and port belong, since the
// port is known only after binding.
constexpr char PICTURES_PLACEHOLDER[] = "{pictures}";

// A port of 127.0.0.1 that is taken but refuses connections: bound, never listening.
int reservedPort(int& socketOut) {
    // The socket goes back to the caller still open: closing it would free the port for another
    // process. The caller closes it when the server stops.
    socketOut = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketOut < 0) return -1;
    // The port stays zero, so the system picks a free one and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socketOut, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socketOut, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return ntohs(address.sin_port);
}

// An empty result means failure, for a file that cannot be read as for a drawing that fails;
// start() turns it into an error. A file's bytes are passed on as they are, without a check that
// they are a picture.
std::string drawPicture(const PictureSpec& spec) {
    if (!spec.file.empty()) {
        std::ifstream in(spec.file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The pixel format matches the layout of spec.argb, so the colour can be filled in without
    // conversion: 0xffc02020 is an opaque red.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return "";
    SDL_FillRect(surface, nullptr, spec.argb);
    // Uncompressed pixels plus headers bound the PNG's size from above.
    std::string buffer(size_t(spec.width) * spec.height * 4 + spec.height + 4096, '\0');
    // The memory stream cannot grow, so the buffer needs its full size beforehand: a 100 x 50
    // picture gets 20000 + 50 + 4096 = 24146 bytes.
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const bool ok = IMG_SavePNG_RW(surface, out, 0) == 0;
    // The write position is the PNG's length. It must be read before the stream is closed, which
    // is why the save is told (0) not to close it.
    const Sint64 written = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (!ok || written <= 0) return "";
    buffer.resize(size_t(written));
    return buffer;
}

// Walks arrays and objects to any depth and changes string values only, never an object's keys.
// The text searched for must not be empty, or the search would not end.
void replaceInTexts(nlohmann::json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        value = text;
    } else if (value.is_structured()) {
        for (auto& member : value) replaceInTexts(member, from, to);
    }
}

// Splits at each '&' and at the first '=' of a pair: "a=1&b&c=x=y" gives a "1", b "" and c "x=y".
// Values stay percent-encoded, and the last of several equal names wins.
std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::stringstream pairs(body);
    for (std::string pair; std::getline(pairs, pair, '&');) {
        const size_t equals = pair.find('=');
        fields[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
    }
    return fields;
}

}  // namespace

// Either serves with a running thread or, for an endpoint that is down, only holds a reserved
// socket; reservedSocket below zero tells the first kind. It lives on the heap, so the server's
// address stays valid for the thread when the owning pointer moves.
struct ReferenceServer::Listener {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    int reservedSocket = -1;
};

ReferenceServer::ReferenceServer(Scenario scenario) : scenario_(std::move(scenario)) {}

ReferenceServer::~ReferenceServer() { stop(); }

bool ReferenceServer::start(std::string& error) {
    for (const auto& [path, spec] : scenario_.pictures) {
        // Filled before any thread starts and not changed afterwards, so the handlers read it
        // without the mutex.
        pictureBytes_[path] = drawPicture(spec);
        if (pictureBytes_[path].empty()) {
            error = "picture " + path + " cannot be made";
            return false;
        }
    }
    for (Endpoint endpoint : ALL_ENDPOINTS) {
        auto listener = std::make_unique<Listener>();
        // This fault is settled here, once: the endpoint gets a port that refuses connections and
        // no routes.
        if (scenario_.fault(endpoint) == Fault::Down) {
            listener->port = reservedPort(listener->reservedSocket);
        } else {
            addRoutes(endpoint, listener->server);
            listener->port = listener->server.bind_to_any_port("127.0.0.1");
        }
        if (listener->port <= 0) {
            error = std::string("cannot bind the ") + endpointName(endpoint) + " endpoint on 127.0.0.1";
            // Releases the endpoints bound so far; none has a thread yet, so nothing is joined.
            stop();
            return false;
        }
        listeners_[size_t(endpoint)] = std::move(listener);
    }
    // Served only once every endpoint is bound: an answer names the other endpoints' ports.
    for (auto& listener : listeners_)
        if (listener->reservedSocket < 0) {
            httplib::Server* server = &listener->server;
            listener->thread = std::thread([server] { server->listen_after_bind(); });
        }
    return true;
}

// May be called again, as the destructor does after an explicit stop: listeners already released
// are skipped.
void ReferenceServer::stop() {
    {
        // Setting the flag under the mutex keeps a delayed handler from missing the wake-up
        // between testing the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Must come before the joins, which wait for running handlers: a slow answer would otherwise
    // hold up the stop for its whole delay.
    stopping_.notify_all();
    for (auto& listener : listeners_) {
        if (!listener) continue;
        if (listener->thread.joinable()) {
            // A stop before the listening loop has begun would be lost and the join would hang.
            while (!listener->server.is_running()) std::this_thread::yield();
            listener->server.stop();
            listener->thread.join();
        }
        if (listener->reservedSocket >= 0) ::close(listener->reservedSocket);
        listener.reset();
    }
}

std::string ReferenceServer::hostAndPort(Endpoint endpoint) const {
    const auto& listener = listeners_[size_t(endpoint)];
    // Port 0 stands for an endpoint that is not started or already stopped.
    return "127.0.0.1:" + std::to_string(listener ? listener->port : 0);
}

std::string ReferenceServer::url(Endpoint endpoint) const { return "http://" + hostAndPort(endpoint); }

// Takes effect from the next request that reads the scenario. Setting Down on a running endpoint
// does not close its port; requests are then answered as without a fault.
void ReferenceServer::setFault(Endpoint endpoint, Fault fault) {
    std::lock_guard lock(mutex_);
    scenario_.fault(endpoint) = fault;
}

void ReferenceServer::setLoginReply(const nlohmann::json& reply) {
    std::lock_guard lock(mutex_);
    scenario_.loginReply = reply;
}

void ReferenceServer::setServerTime(int64_t unixSeconds) {
    std::lock_guard lock(mutex_);
    scenario_.serverTime = unixSeconds;
}

std::vector<ReceivedRequest> ReferenceServer::received(Endpoint endpoint) const {
    std::lock_guard lock(mutex_);
    return received_[size_t(endpoint)];
}

Scenario ReferenceServer::scenarioCopy() const {
    std::lock_guard lock(mutex_);
    return scenario_;
}

void ReferenceServer::record(Endpoint endpoint, const httplib::Request& request) {
    ReceivedRequest received{request.method, request.path, request.get_header_value("Authorization"),
                             request.body, formFields(request.body)};
    std::lock_guard lock(mutex_);
    received_[size_t(endpoint)].push_back(std::move(received));
}

void ReferenceServer::addRoutes(Endpoint endpoint, httplib::Server& server) {
    // Every endpoint records the request; then its fault answers, or the endpoint itself.
    const auto handler = [this, endpoint](std::function<void(const httplib::Request&, httplib::Response&)> answer) {
        // The answer is captured by value because the route keeps this function long after
        // addRoutes() has returned.
        return [this, endpoint, answer](const httplib::Request& request, httplib::Response& response) {
            record(endpoint, request);
            if (!answerFault(endpoint, request, response)) answer(request, response);
        };
    };
    switch (endpoint) {
        case Endpoint::Login:
            server.Post(LOGIN_PATH, handler([this](const auto&, auto& response) { answerLogin(response); }));
            // The pages the game shows in web views are public: no credentials, but the
            // endpoint's "slow" and "500" faults apply.
            server.Get(R"(/(ad|app)/.*)", [this](const httplib::Request& request, httplib::Response& response) {
                record(Endpoint::Login, request);
                const Scenario scenario = scenarioCopy();
                if (scenario.fault(Endpoint::Login) == Fault::Status500) {
                    response.status = 500;
                    response.set_content("internal error", "text/plain");
                    return;
                }
                if (scenario.fault(Endpoint::Login) == Fault::Slow) {
                    std::unique_lock lock(mutex_);
                    // The wait gives up the mutex while it sleeps, so other requests and the
                    // setters go on meanwhile.
                    stopping_.wait_for(lock, scenario.slowDelay, [this] { return stopped_; });
                }
                answerPage(request, response);
            });
            break;
        case Endpoint::Pictures:
            server.Get(".*", handler([this](const auto& request, auto& response) { answerPicture(request.path, response); }));
            break;
        case Endpoint::Time:
            server.Post(TIME_PATH, handler([this](const auto&, auto& response) { answerTime(response); }));
            break;
    }
}

// True means the response is complete; false leaves it to the endpoint's own answer. Credentials
// come first, so a request without the right pair gets 401 even where the fault is Status500.
bool ReferenceServer::answerFault(Endpoint endpoint, const httplib::Request& request, httplib::Response& response) {
    const Scenario scenario = scenarioCopy();
    const Fault fault = scenario.fault(endpoint);
    // Pictures are public; the login and the time want their own pairs.
    const std::string credentials = endpoint == Endpoint::Login  ? scenario.adCredentials
                                    : endpoint == Endpoint::Time ? scenario.timeCredentials
                                                                 : "";
    // An empty pair switches the check off, which is how pictures stay public.
    const bool authorised = credentials.empty() ||
                            request.get_header_value("Authorization") == "Basic " + base64Encode(credentials);
    if (fault == Fault::WrongCredentials || !authorised) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"reference\"");
        response.set_content("unauthorised", "text/plain");
        return true;
    }
    switch (fault) {
        case Fault::Slow: {
            std::unique_lock lock(mutex_);
            stopping_.wait_for(lock, scenario.slowDelay, [this] { return stopped_; });
            // A slow endpoint still gives its normal answer, only later.
            return false;
        }
        case Fault::Status500:
            response.status = 500;
            response.set_content("internal error", "text/plain");
            return true;
        case Fault::Garbage:
            response.set_content(std::string("<html>\x01\x02 this is neither JSON nor a picture"), "text/plain");
            return true;
        case Fault::NotObject:
            // Valid JSON, but a string or an array where the client expects an object.
            response.set_content(endpoint == Endpoint::Time ? "\"1700000000\"" : "[\"HOUSEAD\", 1]",
                                 "application/json");
            return true;
        case Fault::Oversized:
            // The wrapping adds 10 bytes: with oversizedBytes 1000 the body is 1010 bytes long.
            response.set_content("{\"pad\":\"" + std::string(scenario.oversizedBytes, 'x') + "\"}",
                                 "application/json");
            return true;
        case Fault::None:
        case Fault::Down:
        case Fault::WrongCredentials:
            return false;
    }
    return false;
}

void ReferenceServer::answerPage(const httplib::Request& request, httplib::Response& response) {
    const auto page = webPageAnswer(request.path, request.params);
    if (!page) {
        response.status = 404;
        response.set_content("no such page", "text/plain");
        return;
    }
    response.set_content(page->body, page->contentType);
}

void ReferenceServer::answerLogin(httplib::Response& response) {
    nlohmann::json reply = scenarioCopy().loginReply;
    // Works on a copy, so the scenario keeps its placeholder for the next login.
    replaceInTexts(reply, PICTURES_PLACEHOLDER, hostAndPort(Endpoint::Pictures));
    response.set_content(reply.dump(), "application/json");
}

void ReferenceServer::answerPicture(const std::string& path, httplib::Response& response) {
    const auto picture = pictureBytes_.find(path);
    if (picture == pictureBytes_.end()) {
        response.status = 404;
        response.set_content("no such picture", "text/plain");
        return;
    }
    response.set_content(picture->second, "image/png");
}

void ReferenceServer::answerTime(httplib::Response& response) {
    const Scenario scenario = scenarioCopy();
    // A fixed time wins and ignores the offset. Otherwise the offset shifts the system clock: at
    // 1700000000 with -3600 the answer is 1699996400.
    const int64_t now = scenario.serverTime
                            ? *scenario.serverTime
                            : std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count() +
                                  scenario.clockOffsetSeconds;
    response.set_content(nlohmann::json{{"timeInString", std::to_string(now)}}.dump(), "application/json");
}
