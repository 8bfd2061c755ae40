#pragma once
// Open fonts by file and pixel size (and outline width). Font files are found as asset names
// through the search paths, as absolute paths, and otherwise replaced by the fallback font so
// that a game whose own font is not installed still shows its text.
//
// Each open size holds over half a megabyte of the font's tables, and labels ask for a font
// only while they draw their text: the sizes nobody asked for since a scene change began are
// closed when it is over (removeUnusedFonts), as pictures are.
//
// Text is often measured at sizes it is never drawn at (a label shrunk until it fits tries one
// size after another, and lines are broken at a finer size than any screen's). Measuring uses
// an open size when there is one and otherwise one font per file kept for measuring and set to
// the size asked for, so trying sizes opens none. A font file is read from a mapping of it in
// memory, so opening a size and loading its glyphs do not go through the disk calls again.
#include <cstdint>
#include <map>
#include <memory>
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
    // A font without outline for measuring text at pixelSize: metrics and widths exactly as the
    // open size would give. Null when the font cannot be opened. Valid only until the next call
    // to the cache: a caller measures with it and asks again for another size.
    TTF_Font* getForMeasuring(const std::string& fontFile, int pixelSize);
    // Closes the fonts nobody asked for since the frame given.
    void removeUnusedFonts(uint64_t askedSinceFrame);
    // The director's frame number, which stamps each ask.
    void setFrame(uint64_t frame) { frame_ = frame; }

private:
    struct Entry {
        TTF_Font* font;
        uint64_t lastAskedFrame;
        std::string path;  // the file it was opened from; "" when it could not be
    };
    struct MeasuringFont {
        Entry entry;
        int pixelSize;
    };
    class MappedFile;

    FontCache();
    // Opens fontFile at pixelSize with the library's light hinting; the path it came from is
    // set in the entry.
    Entry open(const std::string& fontFile, int pixelSize);
    static void close(const Entry& entry);

    std::string fallback_ = kDefaultFallback;
    // Kept while a font opened from them is open; declared first so they go last.
    std::map<std::string, std::unique_ptr<MappedFile>> files_;
    std::map<std::tuple<std::string, int, int>, Entry> fonts_;
    std::map<std::string, MeasuringFont> measuring_;
    uint64_t frame_ = 0;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
