/*
 * Keeps the language, the window and the installed services in file-level variables and answers
 * the static Device calls from them. The language is worked out at the first request unless it was
 * set before, and then kept. Links pass a scheme check before they reach the services, and a
 * message that cannot be shown in a box goes to the log.
 */
#include "engine/device/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/device/device_services.h"

namespace engine {
namespace {

std::optional<LanguageType> chosenLanguage;
SDL_Window* window = nullptr;
DeviceServices* services = nullptr;

const std::pair<const char*, LanguageType> languageCodes[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN},  {"no", LanguageType::NORWEGIAN},
    {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},    {"uk", LanguageType::UKRAINIAN},
    {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
};

// The first variable that is set and not empty decides, even when its code is unknown: with
// LC_ALL=C the code "c" matches nothing, so the answer is English and LANG is not looked at.
LanguageType languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return Device::languageFromCode(value);
    }
    return LanguageType::ENGLISH;
}

bool hasOpenableScheme(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

}  // namespace

LanguageType Device::languageFromCode(const std::string& code) {
    // The leading run of letters is compared whole: "pt-BR" is cut to "pt", while "eng" stays
    // three letters and ends up as English.
    std::string language;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [iso, type] : languageCodes) {
        if (language == iso) return type;
    }
    return LanguageType::ENGLISH;
}

void Device::setLanguage(LanguageType language) { chosenLanguage = language; }

LanguageType Device::getCurrentLanguage() {
    if (!chosenLanguage) chosenLanguage = languageFromEnvironment();
    return *chosenLanguage;
}

void Device::setWindow(SDL_Window* shownWindow) { window = shownWindow; }

void Device::setServices(DeviceServices* installed) { services = installed; }

bool Device::openURL(const std::string& url) {
    if (!hasOpenableScheme(url)) {
        log("Device: openURL refused %s", url.c_str());
        return false;
    }
    if (!services) {
        log("Device: openURL %s: nothing on this platform opens links", url.c_str());
        return false;
    }
    return services->openURL(url);
}

std::string Device::getUserDataDirectory() { return services ? services->userDataDirectory() : ""; }

void Device::messageBox(const std::string& message, const std::string& title) {
    // SDL answers non-zero when the box could not be shown, and the message then falls through to
    // the log.
    if (window &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) == 0) {
        return;
    }
    log("Device: messageBox %s: %s", title.c_str(), message.c_str());
}

}  // namespace engine
