#include "GameEngine/LocalizedString.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/data/json_text.h"
#include "engine/device/device.h"
#include "engine/storage/file_utils.h"

namespace {

// Members stay in file order, so "the first match" means the first in the file.
std::optional<nlohmann::ordered_json> cache;

const char* fileForCurrentLanguage() {
    return engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE ? "localized_ja.json"
                                                                                 : "localized_en.json";
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

// Only an object can hold entries; a file that parses to anything else is as good as broken
// and is read again next time rather than kept.
void fillCacheFromFile() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileForCurrentLanguage());
    nlohmann::ordered_json tree = engine::parseJsonKeepingFirst(text);
    if (tree.is_object()) cache = std::move(tree);
}

}  // namespace

std::string LocalizedString(const std::string& key, const std::string& defaultValue) {
    if (!cache) fillCacheFromFile();
    if (!cache) return defaultValue;
    for (const auto& [name, value] : cache->items()) {
        if (equalIgnoringAsciiCase(name, key)) {
            return value.is_string() ? value.get<std::string>() : defaultValue;
        }
    }
    return defaultValue;
}

void clearLocalizedStringCache() { cache.reset(); }
