#pragma once
// Pictures by asset name, loaded once. A picture that cannot be found or read is logged once
// and stays missing (null) for the rest of the run.
//
// Pictures go again when a scene change is over and nothing holds them: see
// removeUnusedTextures. A scene that wants pictures ready for later (a panel it shows at the
// end) asks for them while it is built; they stay through its change.
#include <cstdint>
#include <deque>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture_facts.h"

struct SDL_Surface;

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // An asset name ("Game/katsura.png") found through the search paths, or an absolute path.
    std::shared_ptr<Texture> addImage(const std::string& filename);
    // Loads pictures now that are shown later (a panel at the end of a play), so that the frame
    // showing them does not stop to read files. Asked for while a scene is built, they are kept
    // through its change and until the next one.
    void preload(std::initializer_list<std::string> filenames);
    // Starts reading pictures on a worker thread, in the order given, for a scene that is about
    // to be made while other work goes on (the first scene, while the window and the game are
    // set up; the next, while one shows): the addImage of one of them then takes the worker's
    // pixels instead of reading the file, waiting for them if they are not read yet.
    void readInBackground(const std::vector<std::string>& filenames);
    // Whether a read in the background of the picture is kept for its first ask.
    bool isReadAhead(const std::string& filename) const { return reading_.count(filename) != 0; }
    void removeAllTextures();
    // Forgets the pictures that only this cache holds and that nobody asked for since the
    // frame given (missing pictures are forgotten as well, so a later ask tries again), and the
    // pictures read in the background before it that nobody took (waiting for any still read).
    void removeUnusedTextures(uint64_t askedSinceFrame);
    // The director's frame number, which stamps each ask. Without threads, each frame also
    // reads one of the pictures asked to be read in the background.
    void setFrame(uint64_t frame);

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        uint64_t lastAskedFrame;
    };
    // A worker's result: the pixels in 32-bit ARGB (null when unreadable) and their facts.
    struct ReadPicture {
        SDL_Surface* pixels = nullptr;
        PictureFacts facts;
    };
    struct Reading {
        std::string path;
        std::future<ReadPicture> picture;
        // The frame it was asked in: a read for a scene change that is over and that the new
        // scene did not take goes with that change.
        uint64_t askedAtFrame = 0;
    };
    static ReadPicture readPicture(const std::string& path);
    std::shared_ptr<Texture> takeRead(const std::string& filename, const std::string& path);
    void dropReads();

    std::map<std::string, Entry> textures_;
    std::map<std::string, Reading> reading_;
    // The workers reading them; each ends when its last picture is read.
    std::vector<std::future<void>> readers_;
    // Without threads, the pictures still to read, in the order given.
    std::deque<std::string> readInFrames_;
    uint64_t frame_ = 0;
};

}  // namespace engine
