#include "engine/render/texture_cache.h"

#include <SDL_surface.h>
#include <SDL_thread.h>

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace engine {

namespace {

std::string pathOf(const std::string& filename) {
    return !filename.empty() && filename.front() == '/' ? filename
                                                        : FileUtils::getInstance()->fullPathForFilename(filename);
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache() { dropReads(); }

std::shared_ptr<Texture> TextureCache::addImage(const std::string& filename) {
    if (auto found = textures_.find(filename); found != textures_.end()) {
        found->second.lastAskedFrame = frame_;
        return found->second.texture;
    }
    const std::string path = pathOf(filename);
    std::shared_ptr<Texture> texture;
    if (path.empty()) {
        log("TextureCache: picture %s not found", filename.c_str());
    } else if (reading_.count(filename)) {
        texture = takeRead(filename, path);
    } else {
        texture = Texture::loadFromFile(path);
    }
    textures_.emplace(filename, Entry{texture, frame_});
    return texture;
}

// Reads one picture off the main thread: the pixels and their facts, found there rather than on
// the thread that waits for them. One that cannot be read comes back empty; it is read again
// when asked for, and the log says why then.
TextureCache::ReadPicture TextureCache::readPicture(const std::string& path) {
    std::string ignored;
    ReadPicture read{Texture::readFile(path, ignored), {}};
    if (read.pixels) read.facts = factsOf(*read.pixels);
    return read;
}

void TextureCache::readInBackground(const std::vector<std::string>& filenames) {
    std::vector<std::pair<std::string, std::promise<ReadPicture>>> reads;
    for (const std::string& filename : filenames) {
        if (textures_.count(filename) || reading_.count(filename)) continue;
        const std::string path = pathOf(filename);
        // A picture that is not there is said to be missing when it is asked for.
        if (path.empty()) continue;
        if (!kThreadsAvailable) {
            // Without threads the frames read them, one each, unless a picture is asked for first.
            reading_.emplace(filename, Reading{path,
                                               std::async(std::launch::deferred, [path] { return readPicture(path); }),
                                               frame_});
            readInFrames_.push_back(filename);
            continue;
        }
        std::promise<ReadPicture> picture;
        reading_.emplace(filename, Reading{path, picture.get_future(), frame_});
        reads.emplace_back(path, std::move(picture));
    }
    if (reads.empty()) return;
    std::erase_if(readers_, [](const std::future<void>& reader) {
        return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // One worker reads them in the order given, each ready as soon as it is read: many at once
    // would only wait for one another, as a picture's new memory is put in place one page at a
    // time by the system.
    readers_.push_back(std::async(std::launch::async, [reads = std::move(reads)]() mutable {
        for (auto& [path, picture] : reads) picture.set_value(readPicture(path));
        // A failed read leaves its error text in memory SDL keeps per thread, which a thread
        // SDL did not start keeps to its end unless it lets go itself.
        SDL_TLSCleanup();
    }));
}

std::shared_ptr<Texture> TextureCache::takeRead(const std::string& filename, const std::string& path) {
    const auto found = reading_.find(filename);
    Reading reading = std::move(found->second);
    reading_.erase(found);
    const ReadPicture read = reading.picture.get();
    // Unreadable (read again, so it is said why), or the search paths changed since the read
    // began and the name now means another file.
    if (!read.pixels || reading.path != path) {
        SDL_FreeSurface(read.pixels);
        return Texture::loadFromFile(path);
    }
    return std::make_shared<Texture>(read.pixels, read.facts);
}

void TextureCache::dropReads() {
    for (auto& [filename, reading] : reading_) SDL_FreeSurface(reading.picture.get().pixels);
    reading_.clear();
    readers_.clear();
    readInFrames_.clear();
}

// The frames before the scene that shows the pictures stand in for the worker, so that the
// scene's own frame reads none of them. Frame 0 is a reset's, not a frame: it reads nothing.
void TextureCache::setFrame(uint64_t frame) {
    frame_ = frame;
    if (frame == 0) return;
    while (!readInFrames_.empty()) {
        const auto found = reading_.find(readInFrames_.front());
        readInFrames_.pop_front();
        // Asked for already.
        if (found == reading_.end()) continue;
        found->second.picture.wait();
        return;
    }
}

void TextureCache::preload(std::initializer_list<std::string> filenames) {
    for (const std::string& filename : filenames) addImage(filename);
}

void TextureCache::removeAllTextures() {
    dropReads();
    textures_.clear();
}

void TextureCache::removeUnusedTextures(uint64_t askedSinceFrame) {
    std::erase_if(textures_, [askedSinceFrame](const auto& named) {
        const Entry& entry = named.second;
        return entry.lastAskedFrame < askedSinceFrame && entry.texture.use_count() <= 1;
    });
    for (auto reading = reading_.begin(); reading != reading_.end();) {
        if (reading->second.askedAtFrame >= askedSinceFrame) {
            ++reading;
            continue;
        }
        // One left for the frames to read, without threads, was never read at all.
        std::future<ReadPicture>& picture = reading->second.picture;
        if (picture.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            SDL_FreeSurface(picture.get().pixels);
        reading = reading_.erase(reading);
    }
}

}  // namespace engine
