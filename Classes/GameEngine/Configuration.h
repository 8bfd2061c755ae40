#pragma once
// Values that differ between builds and must not live in the code: ad-network ids and keys,
// the leaderboard id, server hosts and their login pairs, the game's web page. Read once at start-up from a JSON
// file; never logged.
#include <string>

#include "engine/network/http_client.h"

struct Configuration {
    std::string leaderboardId;
    std::string playhavenToken;
    std::string playhavenSecret;
    std::string nendApiKey;
    std::string nendSpotId;
    std::string adfurikunAppId;
    std::string aidMediaCode;
    std::string adstirMediaId;
    std::string adServerHost;         // scheme, host and port, e.g. "http://127.0.0.1:8765"
    std::string adServerCredentials;  // "user:password" for Basic authorisation
    std::string timeServerHost;
    std::string timeServerCredentials;
    std::string gamePageUrl;  // the game's web page, the link every share carries
    // Optional: "httpConnectTimeoutSeconds", "httpTotalTimeoutSeconds", "httpMaxResponseBytes";
    // the client's defaults where absent.
    engine::HttpClient::Limits httpLimits;

    // The file named by the environment variable WIG_CONFIG, else "config.json" in the
    // writable directory, else the example shipped with the assets. A missing or broken
    // file gives empty values and one log line.
    static void load();
    // The file load() reads, "" when there is none; other readers of the same file (the
    // platform's settings) find it here.
    static std::string path();
    static const Configuration& get();
    // From now on every load() points the ad server and the time server at these hosts (the
    // local reference server of `--local-services`), whatever the file says.
    static void redirectServers(const std::string& adServerHost, const std::string& timeServerHost);

    static Configuration fromFile(const std::string& path);
};
