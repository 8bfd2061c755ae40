/*
 * Turns JSON text into a Scenario, or into no value and a one-line reason. fromFile reads the
 * whole file and hands its text to fromText, which checks that the three sections are objects,
 * then takes each section's fault through readFault and the picture list through readPictures.
 * Both helpers write straight into the scenario being built, which is dropped at the first error,
 * so a caller gets a complete scenario or none.
 */
#include "scenario.h"

#include <fstream>
#include <sstream>

namespace {

constexpr std::pair<const char*, Fault> FAULT_NAMES[] = {
    {"none", Fault::None},         {"down", Fault::Down},           {"slow", Fault::Slow},
    {"500", Fault::Status500},     {"garbage", Fault::Garbage},     {"not-object", Fault::NotObject},
    {"oversized", Fault::Oversized}, {"wrong-credentials", Fault::WrongCredentials},
};

// The keys are the request paths. A filled array is refused as well, because its keys are indices
// such as "0", which do not start with '/'.
bool readPictures(const nlohmann::json& files, Scenario& scenario, std::string& error) {
    for (const auto& [path, spec] : files.items()) {
        if (!spec.is_object() || path.empty() || path.front() != '/') {
            error = "picture " + path + " needs a path from '/' and an object";
            return false;
        }
        // Starts from PictureSpec's defaults, so a picture given as {} is 64 x 64.
        PictureSpec picture;
        picture.width = spec.value("width", picture.width);
        picture.height = spec.value("height", picture.height);
        picture.file = spec.value("file", std::string());
        if (picture.width < 1 || picture.height < 1 || picture.width > 4096 || picture.height > 4096) {
            error = "picture " + path + " needs a size from 1 to 4096";
            return false;
        }
        const std::string color = spec.value("color", std::string());
        if (!color.empty()) {
            if (color.size() != 7 || color.front() != '#') {
                error = "picture " + path + " wants a colour as #rrggbb";
                return false;
            }
            // The digits after '#' fill the low 24 bits and the alpha is set to full: "#e85d75"
            // becomes 0xffe85d75.
            picture.argb = 0xff000000u | uint32_t(std::stoul(color.substr(1), nullptr, 16));
        }
        scenario.pictures[path] = picture;
    }
    return true;
}

// A section without "fault" counts as "none", while an unknown name is an error, so a misspelt
// fault cannot pass for a working endpoint.
bool readFault(const nlohmann::json& section, Endpoint endpoint, Scenario& scenario, std::string& error) {
    const std::string name = section.value("fault", std::string("none"));
    const std::optional<Fault> fault = faultFromName(name);
    if (!fault) {
        error = std::string(endpointName(endpoint)) + ": unknown fault " + name;
        return false;
    }
    scenario.fault(endpoint) = *fault;
    return true;
}

}  // namespace

const char* endpointName(Endpoint endpoint) {
    switch (endpoint) {
        case Endpoint::Login: return "login";
        case Endpoint::Pictures: return "pictures";
        case Endpoint::Time: return "time";
    }
    return "?";
}

std::optional<Fault> faultFromName(const std::string& name) {
    for (const auto& [text, fault] : FAULT_NAMES)
        if (name == text) return fault;
    return std::nullopt;
}

std::optional<Scenario> Scenario::fromText(const std::string& text, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the test below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        error = "a scenario is one JSON object";
        return std::nullopt;
    }
    Scenario scenario;
    try {
        scenario.adCredentials = document.value("adCredentials", std::string());
        scenario.timeCredentials = document.value("timeCredentials", std::string());
        // Parts of a second count down to the millisecond: 0.25 becomes 250 ms.
        scenario.slowDelay = std::chrono::milliseconds(int64_t(document.value("slowSeconds", 3.0) * 1000));
        scenario.oversizedBytes = document.value("oversizedBytes", scenario.oversizedBytes);
        // Has to outlive the three references below, which bind to it when a section is absent;
        // operator[] on a const document must not be asked for a missing key.
        const nlohmann::json empty = nlohmann::json::object();
        const nlohmann::json& login = document.contains("login") ? document["login"] : empty;
        const nlohmann::json& pictures = document.contains("pictures") ? document["pictures"] : empty;
        const nlohmann::json& time = document.contains("time") ? document["time"] : empty;
        if (!login.is_object() || !pictures.is_object() || !time.is_object()) {
            error = "login, pictures and time are objects";
            return std::nullopt;
        }
        if (!readFault(login, Endpoint::Login, scenario, error) ||
            !readFault(pictures, Endpoint::Pictures, scenario, error) ||
            !readFault(time, Endpoint::Time, scenario, error))
            return std::nullopt;
        if (login.contains("reply")) scenario.loginReply = login["reply"];
        if (pictures.contains("files") && !readPictures(pictures["files"], scenario, error))
            return std::nullopt;
        if (time.contains("serverTime")) scenario.serverTime = time["serverTime"].get<int64_t>();
        scenario.clockOffsetSeconds = time.value("clockOffsetSeconds", int64_t(0));
    } catch (const nlohmann::json::exception& wrongType) {
        error = std::string("a member has the wrong type: ") + wrongType.what();
        return std::nullopt;
    }
    return scenario;
}

std::optional<Scenario> Scenario::fromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // An empty file leaves the text empty, which fromText then refuses as not being an object.
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Scenario> scenario = fromText(text.str(), error);
    if (!scenario) error = path + ": " + error;
    return scenario;
}
