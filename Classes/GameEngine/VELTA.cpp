/*
 * Posts the device's facts to the ad server and spreads the JSON answer over the settings and
 * AdsManager. logIn builds and sends the request, and its completion calls onHttpRequestCompleted
 * in this object. loggingIn guards against two requests at once, while replyHandled lets just the
 * first good reply take effect; a failed one leaves it unset, so another logIn can still succeed.
 * Keys in the reply match in any letter case, and a missing text travels on as the word "NULL".
 */
#include "GameEngine/VELTA.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Base64.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/network/http_client.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr char LOGIN_PATH[] = "/velta/post/post_android.php";
constexpr char DEVICE_ID_KEY[] = "device_id";
constexpr char MISSING[] = "NULL";

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The member of an object whose name equals `key` in any letter case (an exact match first);
// null when there is none or `object` is no object.
const nlohmann::json* member(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    // The exact match wins when an object holds both "TEXT" and "text"; otherwise the first name
    // that matches loosely is taken.
    if (const auto exact = object.find(key); exact != object.end()) return &*exact;
    for (const auto& [name, value] : object.items())
        if (equalIgnoringCase(name, key)) return &value;
    return nullptr;
}

// A candidate's text member; one that is missing or not a text reads as "NULL".
std::string text(const nlohmann::json& candidate, const char* key) {
    const nlohmann::json* value = member(candidate, key);
    // The caller can't tell a missing member from one whose text really is "NULL".
    return value && value->is_string() ? value->get<std::string>() : MISSING;
}

// The C rule for decimal integers: leading white space and digits, anything else gives 0.
int decimal(const std::string& value) {
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (errno == ERANGE || number > INT_MAX) return number < 0 ? INT_MIN : INT_MAX;
    return number < INT_MIN ? INT_MIN : int(number);
}

// The installed-app test comes first; a "NULL" scheme is refused without asking the platform.
bool offeredAppIsNew(const nlohmann::json& candidate) {
    const std::string scheme = text(candidate, "URL_SCHEME");
    return scheme != MISSING && !CommonFunction::getInstance()->isAppInstalled(scheme);
}

engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

}  // namespace

VELTA* VELTA::_instance = nullptr;

VELTA* VELTA::getInstance() {
    if (_instance == nullptr) _instance = new (std::nothrow) VELTA();
    return _instance;
}

void VELTA::destroyInstance() { delete _instance; }

VELTA::~VELTA() {
    // The completion holds a bare pointer to this object, so a request must not outlive it.
    // loginRequest names a live request only while loggingIn is set.
    if (loggingIn) engine::HttpClient::cancel(loginRequest);
    _instance = nullptr;
}

void VELTA::logIn() {
    if (loggingIn) return;
    const Configuration& configuration = Configuration::get();
    // Tested before loggingIn is set, so a run without a server isn't left looking busy.
    if (configuration.adServerHost.empty()) {
        engine::log("VELTA: no ad server is configured; no login");
        return;
    }
    loggingIn = true;

    engine::HttpRequest request;
    request.type = engine::HttpRequest::Type::POST;
    request.url = configuration.adServerHost + LOGIN_PATH;
    request.headers.push_back("Authorization: Basic " + base64Encode(configuration.adServerCredentials));

    const int id = settings().getInt(DEVICE_ID_KEY, 0);
    CommonFunction* platform = CommonFunction::getInstance();
    const std::string packageName = platform->getPackageName();
    const std::string packageVersion = platform->getPackageVersion();
    const std::string osVersion = platform->getOSVersion();
    const std::string model = platform->getModelName();
    const char* language = engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE ? "ja" : "en";
    // Below 1 means no id has been kept yet, and the field is left out. The id is still passed to
    // snprintf, which ignores arguments beyond its format.
    const char* format = id < 1 ? "pn=%s&pv=%s&ov=%s&lang=%s&model=%s&json=1"
                                : "pn=%s&pv=%s&ov=%s&lang=%s&model=%s&json=1&id=%d";
    // The first call only measures; the second writes into a buffer with one extra byte for the
    // terminator, which the resize then drops. Both must get the same format and arguments.
    const int length = std::snprintf(nullptr, 0, format, packageName.c_str(), packageVersion.c_str(),
                                     osVersion.c_str(), language, model.c_str(), id);
    std::string body(size_t(length) + 1, '\0');
    std::snprintf(body.data(), body.size(), format, packageName.c_str(), packageVersion.c_str(), osVersion.c_str(),
                  language, model.c_str(), id);
    body.resize(size_t(length));

    // Logged before the move below empties the string.
    engine::log("%s", body.c_str());
    request.body = std::move(body);
    request.tag = "VELTA";
    request.completion = [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    };
    loginRequest = engine::HttpClient::getInstance()->send(std::move(request));
}

void VELTA::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // Cleared on every outcome, even a null response, so that a later login can be sent.
    loggingIn = false;
    if (response == nullptr) return;
    engine::log("VELTA login success!");
    if (replyHandled) return;
    engine::log("VELTA HTTP Status Code: %ld, tag = %s", response->responseCode, response->tag.c_str());
    // A transfer broken off after its status line (too large, timed out) is no reply either.
    if (response->responseCode != 200 || !response->succeeded) {
        engine::log("VELTA HTTP response failed, error buffer: %s", response->errorBuffer.c_str());
        return;
    }
    engine::log("VELTA json: %s", response->body.c_str());
    // With exceptions turned off, a broken text yields a discarded value, which is no object.
    nlohmann::json reply = nlohmann::json::parse(response->body, nullptr, false);
    // Anything but an object (an array, a bare value, a broken text) counts as an empty reply.
    if (!reply.is_object()) reply = nlohmann::json::object();

    // An id sent as text, such as "42", is no integer and leaves the stored one as it was.
    if (const nlohmann::json* userId = member(reply, "USERID"); userId && userId->is_number_integer()) {
        const int64_t id = userId->get<int64_t>();
        if (id >= INT_MIN && id <= INT_MAX) settings().setInt(DEVICE_ID_KEY, int(id));
    }
    // If the app of HOUSEAD is installed and that of HOUSEAD2 is not, HOUSEAD2 is handed over and
    // HOUSEAD3 is never looked at. When all are refused, AdsManager isn't called for this kind.
    for (const char* key : {"HOUSEAD", "HOUSEAD2", "HOUSEAD3"}) {
        const nlohmann::json* candidate = member(reply, key);
        if (candidate && getHouseAds(*candidate)) break;
    }
    for (const char* key : {"DIALOGAD", "DIALOGAD2", "DIALOGAD3"}) {
        const nlohmann::json* candidate = member(reply, key);
        if (candidate && getDialogAds(*candidate)) break;
    }
    settings().flush();
    replyHandled = true;
}

bool VELTA::getHouseAds(const nlohmann::json& candidate) {
    // Only the scheme decides. A candidate without a picture or link is still handed over, with
    // "NULL" in their place and a frequency of 0 if that is missing too.
    if (!offeredAppIsNew(candidate)) return false;
    AdsManager::getInstance()->setHouseAds(text(candidate, "IMG_URL"), text(candidate, "LINK_URL"),
                                           decimal(text(candidate, "FREQUENCY")));
    return true;
}

bool VELTA::getDialogAds(const nlohmann::json& candidate) {
    if (!offeredAppIsNew(candidate)) return false;
    AdsManager::getInstance()->setDialogAds(text(candidate, "TEXT"), text(candidate, "LINK_URL"),
                                            decimal(text(candidate, "FREQUENCY")));
    return true;
}
