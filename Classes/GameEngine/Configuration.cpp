/*
 * Finds the configuration file, reads it into a Configuration and keeps the result as the one
 * current object that get returns. load runs the whole path: choose a file, parse it, then lay any
 * redirected server hosts over what was read. Problems are logged and leave defaults in place, so
 * a missing or broken file does not stop the game. Until load has run, get returns a
 * default-constructed Configuration.
 */
#include "GameEngine/Configuration.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/log.h"
#include "engine/data/json_text.h"
#include "engine/storage/file_utils.h"

namespace {

constexpr char ENVIRONMENT_OVERRIDE[] = "WIG_CONFIG";
constexpr char USER_FILE[] = "config.json";
constexpr char EXAMPLE_FILE[] = "config.example.json";

// load assigns into this same object, so a reference obtained from get sees the new values after a
// reload.
Configuration current;
// Kept apart from current because load replaces that object entirely; an empty string means no
// redirection.
std::string redirectedAdServer;
std::string redirectedTimeServer;

// The file tests take a relative path as an asset name; these paths are the user's.
std::string absolute(const std::string& path) {
    // With an error code the call reports failure instead of throwing, and the path is then used
    // as it was given.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

// The file's member names, in the order a missing one is reported.
constexpr std::pair<const char*, std::string Configuration::*> FIELDS[] = {
    {"leaderboardId", &Configuration::leaderboardId},
    {"playhavenToken", &Configuration::playhavenToken},
    {"playhavenSecret", &Configuration::playhavenSecret},
    {"nendApiKey", &Configuration::nendApiKey},
    {"nendSpotId", &Configuration::nendSpotId},
    {"adfurikunAppId", &Configuration::adfurikunAppId},
    {"aidMediaCode", &Configuration::aidMediaCode},
    {"adstirMediaId", &Configuration::adstirMediaId},
    {"adServerHost", &Configuration::adServerHost},
    {"adServerCredentials", &Configuration::adServerCredentials},
    {"timeServerHost", &Configuration::timeServerHost},
    {"timeServerCredentials", &Configuration::timeServerCredentials},
    {"gamePageUrl", &Configuration::gamePageUrl},
};

// Takes a member only if it is a string; an empty string counts as present. Otherwise value keeps
// what it had and the name joins the list, as in "nendApiKey, nendSpotId", so that one log line
// can report them all.
void readText(const nlohmann::ordered_json& document, const char* name, std::string& value,
              std::string& missing) {
    const auto member = document.find(name);
    if (member != document.end() && member->is_string()) {
        value = member->get<std::string>();
        return;
    }
    missing += missing.empty() ? name : std::string(", ") + name;
}

// An optional positive number; absent keeps `value`, anything else is reported and keeps it too.
void readPositive(const nlohmann::ordered_json& document, const char* name, double& value, std::string& wrong) {
    const auto member = document.find(name);
    if (member == document.end()) return;
    // The type is tested first because get<double> throws on a value such as an object or a
    // string.
    if (member->is_number() && member->get<double>() > 0) {
        value = member->get<double>();
        return;
    }
    wrong += wrong.empty() ? name : std::string(", ") + name;
}

// Starts from the defaults of Limits, converted to the units of the file, so a member that is
// absent or wrong keeps its default while the others still take effect.
engine::HttpClient::Limits readHttpLimits(const nlohmann::ordered_json& document, const std::string& path) {
    engine::HttpClient::Limits limits;
    double connect = limits.connectTimeout.count() / 1000.0;
    double total = limits.totalTimeout.count() / 1000.0;
    double bytes = double(limits.maxResponseBytes);
    std::string wrong;
    readPositive(document, "httpConnectTimeoutSeconds", connect, wrong);
    readPositive(document, "httpTotalTimeoutSeconds", total, wrong);
    readPositive(document, "httpMaxResponseBytes", bytes, wrong);
    if (!wrong.empty()) {
        engine::log("Configuration: %s wants positive numbers for %s; using the defaults", path.c_str(),
                    wrong.c_str());
    }
    // Seconds become whole milliseconds and any remaining fraction is cut off: 2.5 gives 2500.
    limits.connectTimeout = std::chrono::milliseconds(int64_t(connect * 1000));
    limits.totalTimeout = std::chrono::milliseconds(int64_t(total * 1000));
    limits.maxResponseBytes = size_t(bytes);
    return limits;
}

}  // namespace

std::string Configuration::path() {
    // The environment variable wins over both files, and an empty value counts as unset. The named
    // file is not checked here, so a wrong name leads to the "cannot read" message in fromFile and
    // not to the user's file.
    if (const char* named = std::getenv(ENVIRONMENT_OVERRIDE); named != nullptr && *named != '\0') {
        return absolute(named);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string userFile = absolute(files->getWritablePath() + USER_FILE);
    if (files->isFileExist(userFile)) {
        return userFile;
    }
    // The last resort is the example file, looked up as an asset; load takes an empty result to
    // mean that there is no configuration at all.
    return files->fullPathForFilename(EXAMPLE_FILE);
}

void Configuration::load() {
    const std::string file = path();
    if (file.empty()) {
        engine::log("Configuration: no configuration file (set %s or add %s); ads and servers are off",
                    ENVIRONMENT_OVERRIDE, USER_FILE);
        // Resets everything, so values from an earlier load do not linger once the file is gone.
        current = Configuration();
    } else {
        current = fromFile(file);
    }
    // Has to come after current is replaced, or the host from the file would overwrite the
    // redirected one.
    if (!redirectedAdServer.empty()) current.adServerHost = redirectedAdServer;
    if (!redirectedTimeServer.empty()) current.timeServerHost = redirectedTimeServer;
}

// The hosts are remembered, so later calls to load apply them too. Passing an empty host ends that
// redirection, as the reload brings back the host from the file.
void Configuration::redirectServers(const std::string& adServerHost, const std::string& timeServerHost) {
    redirectedAdServer = adServerHost;
    redirectedTimeServer = timeServerHost;
    load();
}

const Configuration& Configuration::get() { return current; }

Configuration Configuration::fromFile(const std::string& path) {
    Configuration config;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("Configuration: cannot read %s; ads and servers are off", path.c_str());
        return config;
    }
    const nlohmann::ordered_json document =
        engine::parseJsonKeepingFirst(engine::FileUtils::getInstance()->getStringFromFile(path));
    // Checked before any member is looked up, since the readers below expect an object.
    if (!document.is_object()) {
        // The parser's message quotes the file's text, which may hold keys: name the file only.
        engine::log("Configuration: %s is not a JSON object; ads and servers are off", path.c_str());
        return config;
    }
    std::string missing;
    // Each entry pairs a member name with a pointer to the field it fills, so a new text setting
    // needs only a field and a row in FIELDS.
    for (const auto& [name, field] : FIELDS) readText(document, name, config.*field, missing);
    config.httpLimits = readHttpLimits(document, path);
    if (!missing.empty()) {
        engine::log("Configuration: %s has no text for %s", path.c_str(), missing.c_str());
    }
    return config;
}
