/*
 * Opens fonts on demand and keeps them until a sweep finds them unasked for. A request looks for
 * an open font, else resolves the name to a file, maps that file once and opens the font over the
 * mapping. Each ask stamps the entry with the current frame, and removeUnusedFonts compares those
 * stamps with the frame it is given. Drawing fonts are keyed by name, size and outline, while
 * measuring shares one resizable font per name. Mappings are shared by path and must outlive the
 * fonts reading from them.
 */
#include "engine/render/font_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/render/font_library.h"
#include "engine/storage/file_utils.h"

namespace engine {

// A font file's bytes mapped read-only; empty when the file cannot be mapped (its fonts are
// then opened from the file).
class FontCache::MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat status {};
        // mmap refuses a length of zero, so an empty file stays unmapped.
        if (fstat(fd, &status) == 0 && status.st_size > 0) {
            void* mapped = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                bytes_ = mapped;
                size_ = size_t(status.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (bytes_) munmap(bytes_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // A stream over the bytes for the font library, which frees the stream (not the bytes)
    // when it closes the font; null when nothing is mapped.
    SDL_RWops* stream() const { return bytes_ ? SDL_RWFromConstMem(bytes_, int(size_)) : nullptr; }

private:
    void* bytes_ = nullptr;
    size_t size_ = 0;
};

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::FontCache() = default;

// The fonts are closed here, before the members are destroyed, because they may still read from
// the mappings in files_.
FontCache::~FontCache() {
    for (auto& [key, entry] : fonts_) close(entry);
    for (auto& [name, measuring] : measuring_) close(measuring.entry);
}

// An absolute path is checked as it stands and skips the search paths; either kind of name ends at
// the fallback when not found.
std::string FontCache::resolve(const std::string& fontFile) const {
    FileUtils* files = FileUtils::getInstance();
    if (!fontFile.empty() && fontFile.front() == '/') {
        if (files->isFileExist(fontFile)) return fontFile;
    } else if (std::string found = files->fullPathForFilename(fontFile); !found.empty()) {
        return found;
    }
    return files->isFileExist(fallback_) ? fallback_ : std::string();
}

FontCache::Entry FontCache::open(const std::string& fontFile, int pixelSize) {
    Entry entry{nullptr, frame_, ""};
    const FontLibrary* fonts = fontLibrary();
    if (!fonts) return entry;
    const std::string path = resolve(fontFile);
    if (!path.empty()) {
        // Keyed by resolved path, so several missing names that end at the fallback share one
        // mapping.
        auto& mapped = files_[path];
        if (!mapped) mapped = std::make_unique<MappedFile>(path);
        SDL_RWops* stream = mapped->stream();
        // The 1 hands the stream to the library, which frees it even when opening fails.
        entry.font = stream ? fonts->openFontFromStream(stream, 1, pixelSize) : fonts->openFont(path.c_str(), pixelSize);
    }
    if (entry.font) {
        entry.path = path;
        fonts->setHinting(entry.font, TTF_HINTING_LIGHT);
    } else if (!reported_[fontFile]) {
        reported_[fontFile] = true;
        log("FontCache: cannot open font %s (fallback %s)", fontFile.c_str(), fallback_.c_str());
    }
    return entry;
}

void FontCache::close(const Entry& entry) {
    // A non-null font was opened through the library, so fontLibrary() cannot be null here.
    if (entry.font) fontLibrary()->closeFont(entry.font);
}

TTF_Font* FontCache::get(const std::string& fontFile, int pixelSize, int outline) {
    const auto key = std::make_tuple(fontFile, pixelSize, outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.lastAskedFrame = frame_;
        return found->second.font;
    }
    Entry entry = open(fontFile, pixelSize);
    if (entry.font) fontLibrary()->setOutline(entry.font, outline);
    // A failed open is stored as well: later asks get null at once, without trying the file again,
    // until the entry is swept.
    fonts_.emplace(key, entry);
    return entry.font;
}

TTF_Font* FontCache::getForMeasuring(const std::string& fontFile, int pixelSize) {
    // The key's 0 means no outline, as an outline would change the measured widths. An entry may
    // hold a null font from a failed open, hence the second test.
    if (auto open = fonts_.find(std::make_tuple(fontFile, pixelSize, 0)); open != fonts_.end() && open->second.font) {
        open->second.lastAskedFrame = frame_;
        return open->second.font;
    }
    auto found = measuring_.find(fontFile);
    if (found == measuring_.end()) {
        Entry entry = open(fontFile, pixelSize);
        if (!entry.font) return nullptr;
        found = measuring_.emplace(fontFile, MeasuringFont{entry, pixelSize}).first;
    }
    MeasuringFont& measuring = found->second;
    measuring.entry.lastAskedFrame = frame_;
    // Setting a size drops the glyphs loaded so far: only done when it changes.
    if (measuring.pixelSize != pixelSize && fontLibrary()->setSize(measuring.entry.font, pixelSize) == 0)
        measuring.pixelSize = pixelSize;
    // When the size could not be set, pixelSize still holds the old one, and null is returned
    // rather than a font that would measure wrongly.
    return measuring.pixelSize == pixelSize ? measuring.entry.font : nullptr;
}

void FontCache::removeUnusedFonts(uint64_t askedSinceFrame) {
    auto unused = [askedSinceFrame](const Entry& entry) {
        // The given frame itself counts as used: with 120, a font last asked for in frame 120
        // stays and one from 119 is closed.
        if (entry.lastAskedFrame >= askedSinceFrame) return false;
        // A font that could not be opened is forgotten too, so a later ask tries again.
        close(entry);
        return true;
    };
    std::erase_if(fonts_, [&unused](const auto& keyed) { return unused(keyed.second); });
    std::erase_if(measuring_, [&unused](const auto& named) { return unused(named.second.entry); });
    // Runs after both font sweeps, so a mapping whose last font was just closed goes in the same
    // call. Failed entries have an empty path and hold no mapping.
    std::erase_if(files_, [this](const auto& file) {
        for (const auto& [key, entry] : fonts_)
            if (entry.path == file.first) return false;
        for (const auto& [name, measuring] : measuring_)
            if (measuring.entry.path == file.first) return false;
        return true;
    });
}

}  // namespace engine
