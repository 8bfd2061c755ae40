#pragma once
// Facts about the device and the few things the game asks of the operating system.
#include <string>

struct SDL_Window;

namespace engine {

class DeviceServices;

// The engine's language codes; their numbers are fixed (English 0, Chinese 1, Japanese 9).
enum class LanguageType {
    ENGLISH = 0, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN,
    JAPANESE, HUNGARIAN, PORTUGUESE, ARABIC, NORWEGIAN, POLISH, TURKISH, UKRAINIAN,
    ROMANIAN, BULGARIAN
};

class Device {
public:
    // From the ISO code ("ja", "zh", "fr", ...), also in locale form ("ja_JP.UTF-8", "pt-BR");
    // unknown codes are English.
    static LanguageType languageFromCode(const std::string& code);
    static void setLanguage(LanguageType language);  // the command line decides it once
    // Until set: from the environment's locale (LC_ALL, LC_MESSAGES, LANG).
    static LanguageType getCurrentLanguage();

    // The app tells the device layer which window it shows, or null when it runs headless.
    static void setWindow(SDL_Window* window);

    // The operating system's side, installed once by the program (not owned); until then no
    // link can be opened.
    static void setServices(DeviceServices* services);
    // Opens an http, https or mailto link outside the game through the installed services.
    // False for any other link, without services, or when the services cannot open it.
    static bool openURL(const std::string& url);
    // Where the installed services keep application data ("" without services or a folder).
    static std::string getUserDataDirectory();
    // Desktop shows a modal box when a window exists; headless writes it to the log.
    static void messageBox(const std::string& message, const std::string& title);
};

}  // namespace engine
