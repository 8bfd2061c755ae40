#pragma once
// Pictures by asset name, loaded once. A picture that cannot be found or read is logged once
// and stays missing (null) for the rest of the run.
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache* getInstance();

    // An asset name ("Game/katsura.png") found through the search paths, or an absolute path.
    std::shared_ptr<Texture> addImage(const std::string& filename);
    void removeAllTextures();

private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
