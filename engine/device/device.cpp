#include "engine/device/device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

std::optional<LanguageType> chosenLanguage;
SDL_Window* window = nullptr;

const std::pair<const char*, LanguageType> languageCodes[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN},  {"no", LanguageType::NORWEGIAN},
    {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},    {"uk", LanguageType::UKRAINIAN},
    {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
};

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

// The opener's full path from PATH, found before forking: only exec and _exit run in the child.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        const size_t end = std::min(directories.find(':', start), directories.size());
        const std::string directory = directories.substr(start, end - start);
        if (!directory.empty()) {
            const std::string candidate = directory + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

// Starts the opener detached (a middle child exits at once, so nothing is left to reap) and
// learns whether exec worked through a close-on-exec pipe: end of file means it did.
bool spawnDetached(const std::string& program, const std::string& argument) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t middle = fork();
    if (middle < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (middle == 0) {
        if (fork() == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
            execv(program.c_str(), argv);
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == 0;
}

}  // namespace

LanguageType Device::languageFromCode(const std::string& code) {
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

bool Device::openURL(const std::string& url) {
    if (!hasOpenableScheme(url)) {
        log("Device: openURL refused %s", url.c_str());
        return false;
    }
    if (!window) {
        log("Device: openURL %s: no window to open it from", url.c_str());
        return false;
    }
    const std::string opener = findOpener();
    if (opener.empty() || !spawnDetached(opener, url)) {
        log("Device: openURL %s: cannot start xdg-open", url.c_str());
        return false;
    }
    return true;
}

void Device::messageBox(const std::string& message, const std::string& title) {
    if (window &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) == 0) {
        return;
    }
    log("Device: messageBox %s: %s", title.c_str(), message.c_str());
}

}  // namespace engine
