// Plays sounds of the game through its own mixer engine, as a window run would, for a given
// length of mixed output; with SDL_AUDIODRIVER=disk that output lands in a file to measure
// (tools/measure_sounds does so). SDL_DISKAUDIODELAY=0 lets the disk driver run faster than
// real time: the length counts mixed frames, not clock time.
//   listen [--music ASSET] [--effect ASSET] --seconds S
// ASSET is a path in the resource folder ("sounds/NSR-456-22.mp3"); the music loops, the effect
// plays once from the start. Prints, per asset, "frames ASSET N": its length as the mixer
// decodes it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/mixer_audio_engine.h"
#include "engine/storage/file_utils.h"

namespace {

std::atomic<long> mixedFrames{0};

void countMixedFrames(void*, Uint8*, int bytes) { mixedFrames += bytes / 4; }

// The decoded length in frames at the device's rate and stereo 16-bit form, or -1.
long decodedFrames(const std::string& asset) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(asset);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return -1;
    const long frames = long(chunk->alen / 4);
    Mix_FreeChunk(chunk);
    return frames;
}

int usage() {
    std::fputs("usage: listen [--music ASSET] [--effect ASSET] --seconds S\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string music, effect;
    double seconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--music") music = argv[i + 1];
        else if (option == "--effect") effect = argv[i + 1];
        else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
        else return usage();
    }
    if (argc % 2 == 0 || seconds <= 0 || (music.empty() && effect.empty())) return usage();

    engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
    auto audio = engine::MixerAudioEngine::create();
    if (!audio) return 1;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16LSB || channels != 2) {
        std::fprintf(stderr, "listen: the device opened as format %#x with %d channels, not 16-bit stereo\n",
                     format, channels);
        return 1;
    }
    for (const std::string& asset : {music, effect}) {
        if (asset.empty()) continue;
        const long frames = decodedFrames(asset);
        if (frames < 0) {
            std::fprintf(stderr, "listen: cannot decode %s: %s\n", asset.c_str(), Mix_GetError());
            return 1;
        }
        std::printf("frames %s %ld\n", asset.c_str(), frames);
    }
    std::fflush(stdout);

    Mix_SetPostMix(countMixedFrames, nullptr);
    if (!music.empty()) audio->playMusic(music, true);
    if (!effect.empty()) audio->playEffect(effect, false, 1.0f, 0.0f, 1.0f);
    // Counted from here, so the sounds may have started up to one device buffer earlier.
    const long wanted = mixedFrames + long(seconds * rate);
    while (mixedFrames < wanted) SDL_Delay(1);
    Mix_SetPostMix(nullptr, nullptr);
    return 0;
}
