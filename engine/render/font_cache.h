#pragma once
// Open fonts by file and pixel size (and outline width), kept for the run. Font files are
// found as asset names through the search paths, as absolute paths, and otherwise replaced by
// the fallback font so that a game whose own font is not installed still shows its text.
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();
    ~FontCache();

    // The Japanese font Debian's fonts-mplus installs.
    static constexpr const char* kDefaultFallback =
        "/usr/share/fonts/opentype/mplus/Mplus1-SemiBold.otf";
    void setFallbackFontPath(const std::string& path) { fallback_ = path; }
    const std::string& getFallbackFontPath() const { return fallback_; }

    // The file a font name resolves to: itself, else the fallback; "" when neither exists.
    std::string resolve(const std::string& fontFile) const;

    // Null (logged once per file) when the font cannot be opened.
    TTF_Font* get(const std::string& fontFile, int pixelSize, int outline);

private:
    FontCache() = default;
    std::string fallback_ = kDefaultFallback;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
