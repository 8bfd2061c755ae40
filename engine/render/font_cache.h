#pragma once
// Open fonts by file and pixel size (and outline width). Font files are found as asset names
// through the search paths, as absolute paths, and otherwise replaced by the fallback font so
// that a game whose own font is not installed still shows its text.
//
// Each open size holds over half a megabyte of the font's tables, and labels ask for a font
// only while they draw their text: the sizes nobody asked for since a scene change began are
// closed when it is over (removeUnusedFonts), as pictures are.
#include <cstdint>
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

    // Null (logged once per file) when the font cannot be opened. Valid until the next
    // removeUnusedFonts: callers use it at once and do not keep it.
    TTF_Font* get(const std::string& fontFile, int pixelSize, int outline);
    // Closes the fonts nobody asked for since the frame given.
    void removeUnusedFonts(uint64_t askedSinceFrame);
    // The director's frame number, which stamps each ask.
    void setFrame(uint64_t frame) { frame_ = frame; }

private:
    struct Entry {
        TTF_Font* font;
        uint64_t lastAskedFrame;
    };

    FontCache() = default;
    std::string fallback_ = kDefaultFallback;
    std::map<std::tuple<std::string, int, int>, Entry> fonts_;
    uint64_t frame_ = 0;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
