#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& filename) {
    if (auto found = textures_.find(filename); found != textures_.end()) {
        found->second.lastAskedFrame = frame_;
        return found->second.texture;
    }
    const std::string path = !filename.empty() && filename.front() == '/'
                                 ? filename
                                 : FileUtils::getInstance()->fullPathForFilename(filename);
    std::shared_ptr<Texture> texture;
    if (path.empty()) {
        log("TextureCache: picture %s not found", filename.c_str());
    } else {
        texture = Texture::loadFromFile(path);
    }
    textures_.emplace(filename, Entry{texture, frame_});
    return texture;
}

void TextureCache::preload(std::initializer_list<std::string> filenames) {
    for (const std::string& filename : filenames) addImage(filename);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures(uint64_t askedSinceFrame) {
    std::erase_if(textures_, [askedSinceFrame](const auto& named) {
        const Entry& entry = named.second;
        return entry.lastAskedFrame < askedSinceFrame && entry.texture.use_count() <= 1;
    });
}

}  // namespace engine
