// The built sounds as the game's mixer decodes them: each music track is exactly the loop its
// score writes (an encoder gap would be heard at every repeat), and the mixer, which adds an
// effect onto the music, can never clip, whichever effect comes over whichever track.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameContent.h"

namespace {

constexpr int RATE = 44100;

struct Decoded {
    long frames = 0;
    int peak = 0;  // largest sample magnitude, of 32768
};

// The device opens on SDL's dummy driver in the form the game asks for, so a chunk holds the
// samples exactly as they would be mixed.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static Decoded decode(const std::string& asset) {
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(WIG_RESOURCES_DIR) + "/" + asset).c_str());
        EXPECT_NE(chunk, nullptr) << asset << ": " << Mix_GetError();
        if (!chunk) return {};
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        Decoded decoded{long(chunk->alen / 4), 0};
        for (size_t i = 0; i < chunk->alen / 2; ++i) decoded.peak = std::max(decoded.peak, std::abs(int(samples[i])));
        Mix_FreeChunk(chunk);
        return decoded;
    }
};

// "sounds/NAME.mp3" is made from "art/sounds/NAME.score"; its loop is `loop` beats at `tempo`.
long scoreLoopFrames(const std::string& asset) {
    const std::string name = std::filesystem::path(asset).stem().string();
    std::stringstream text;
    text << std::ifstream(std::string(WIG_SOURCE_DIR) + "/art/sounds/" + name + ".score").rdbuf();
    const std::string score = text.str();
    std::smatch tempo, loop;
    if (!std::regex_search(score, tempo, std::regex(R"((^|\n)tempo\s+(\S+))")) ||
        !std::regex_search(score, loop, std::regex(R"((^|\n)loop\s+(\S+))")))
        return -1;
    return std::lround(std::stod(loop[2]) * 60.0 / std::stod(tempo[2]) * RATE);
}

}  // namespace

TEST_F(SoundFiles, EachMusicTrackIsExactlyItsLoop) {
    for (const char* track : SOUND_BGM) {
        EXPECT_EQ(decode(track).frames, scoreLoopFrames(track)) << track;
    }
}

TEST_F(SoundFiles, NoEffectOverAnyMusicCanClip) {
    int loudestMusic = 0, loudestEffect = 0;
    for (const char* track : SOUND_BGM) loudestMusic = std::max(loudestMusic, decode(track).peak);
    for (const char* effect : SOUND_EFFECT) loudestEffect = std::max(loudestEffect, decode(effect).peak);
    EXPECT_GT(loudestMusic, 0);
    EXPECT_GT(loudestEffect, 0);
    EXPECT_LT(loudestMusic + loudestEffect, 32767) << "music peak " << loudestMusic << ", effect peak " << loudestEffect;
}
