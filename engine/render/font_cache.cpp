#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() {
    for (auto& [key, entry] : fonts_)
        if (entry.font) TTF_CloseFont(entry.font);
}

std::string FontCache::resolve(const std::string& fontFile) const {
    FileUtils* files = FileUtils::getInstance();
    if (!fontFile.empty() && fontFile.front() == '/') {
        if (files->isFileExist(fontFile)) return fontFile;
    } else if (std::string found = files->fullPathForFilename(fontFile); !found.empty()) {
        return found;
    }
    return files->isFileExist(fallback_) ? fallback_ : std::string();
}

TTF_Font* FontCache::get(const std::string& fontFile, int pixelSize, int outline) {
    const auto key = std::make_tuple(fontFile, pixelSize, outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.lastAskedFrame = frame_;
        return found->second.font;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontCache: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    const std::string path = resolve(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (font) {
        TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (!reported_[fontFile]) {
        reported_[fontFile] = true;
        log("FontCache: cannot open font %s (fallback %s)", fontFile.c_str(), fallback_.c_str());
    }
    fonts_.emplace(key, Entry{font, frame_});
    return font;
}

void FontCache::removeUnusedFonts(uint64_t askedSinceFrame) {
    std::erase_if(fonts_, [askedSinceFrame](const auto& keyed) {
        const Entry& entry = keyed.second;
        if (entry.lastAskedFrame >= askedSinceFrame) return false;
        // A font that could not be opened is forgotten too, so a later ask tries again.
        if (entry.font) TTF_CloseFont(entry.font);
        return true;
    });
}

}  // namespace engine
