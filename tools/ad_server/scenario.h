#pragma once
// What the reference ad and time server answers, read from a JSON scenario file:
//
//   {
//     "adCredentials": "user:password",       Basic pair the login endpoint accepts
//     "timeCredentials": "user:password",     Basic pair the time endpoint accepts
//     "slowSeconds": 3,                       how long a "slow" endpoint waits before answering
//     "oversizedBytes": 8388608,              body size of an "oversized" answer
//     "login": {"fault": "none", "reply": { ...the JSON object the login answers... }},
//     "pictures": {"fault": "none",
//                  "files": {"/ads/house-hd.png": {"width": 1036, "height": 300, "color": "#e85d75"}}},
//     "time": {"fault": "none", "clockOffsetSeconds": 0, "serverTime": 1700000000}
//   }
//
// Every member is optional. In the login reply, "{pictures}" inside any text is replaced by the
// picture endpoint's host and port, since picture links travel without their scheme. The time
// endpoint answers "serverTime" when given, else the real clock plus "clockOffsetSeconds".
// Faults: "none", "down" (nothing listens), "slow", "500", "garbage" (a body that is neither
// JSON nor a picture), "not-object" (valid JSON that is not an object), "oversized",
// "wrong-credentials" (every request is refused as unauthorised).
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

enum class Endpoint { Login, Pictures, Time };
constexpr std::array<Endpoint, 3> ALL_ENDPOINTS = {Endpoint::Login, Endpoint::Pictures, Endpoint::Time};
const char* endpointName(Endpoint endpoint);

enum class Fault { None, Down, Slow, Status500, Garbage, NotObject, Oversized, WrongCredentials };
std::optional<Fault> faultFromName(const std::string& name);

struct PictureSpec {
    int width = 64;
    int height = 64;
    uint32_t argb = 0xffe85d75;
    // When set, the file's bytes are served instead of a drawn picture.
    std::string file{};
};

struct Scenario {
    std::string adCredentials;
    std::string timeCredentials;
    std::chrono::milliseconds slowDelay{3000};
    size_t oversizedBytes = 8 * 1024 * 1024;
    nlohmann::json loginReply = nlohmann::json::object();
    std::map<std::string, PictureSpec> pictures;
    std::optional<int64_t> serverTime;
    int64_t clockOffsetSeconds = 0;
    std::array<Fault, ALL_ENDPOINTS.size()> faults{};

    Fault& fault(Endpoint endpoint) { return faults[size_t(endpoint)]; }
    Fault fault(Endpoint endpoint) const { return faults[size_t(endpoint)]; }

    // No value, and a one-line reason in `error`, for a text that is not a valid scenario.
    static std::optional<Scenario> fromText(const std::string& text, std::string& error);
    static std::optional<Scenario> fromFile(const std::string& path, std::string& error);
};
