// Plays the built game in a real window on a private X server, with SDL's disk audio driver in
// place of a sound card, and listens to what reached the "speaker": the raw 16-bit stereo
// stream the driver writes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_run.h"

namespace {

using Channel = std::vector<int16_t>;

// The left channel of interleaved 16-bit stereo: every sound here is mono, so both are alike.
Channel leftChannel(const int16_t* frames, size_t frameCount) {
    Channel left(frameCount);
    for (size_t i = 0; i < frameCount; ++i) left[i] = frames[2 * i];
    return left;
}

Channel readSpeaker(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return leftChannel(reinterpret_cast<const int16_t*>(bytes.data()), bytes.size() / 4);
}

// A music file as the game's mixer decodes it, at the rate and format the game opens the device with.
Channel decode(const std::string& asset) {
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(WIG_RESOURCES_DIR) + "/" + asset).c_str());
    if (!chunk) return {};
    Channel channel = leftChannel(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 4);
    Mix_FreeChunk(chunk);
    return channel;
}

// Where the sound starts: the first sample above about -50 dBFS.
size_t onset(const Channel& samples) {
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t v) { return std::abs(v) > 100; });
    return size_t(first - samples.begin());
}

double rms(const Channel& samples, size_t from) {
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) / 32768.0 : 0.0;
}

// The best normalised correlation of 0.75 s of what was heard, from just after its onset,
// against the music from just after the music's own onset, within ±2048 samples of that
// alignment: 1 for the same waveform, near 0 for unrelated music.
double correlationWithMusic(const Channel& heard, const Channel& music) {
    constexpr size_t window = 32768;
    constexpr long maxLag = 2048;
    const size_t heardStart = onset(heard) + maxLag;
    const size_t musicStart = onset(music) + maxLag;
    if (heardStart + window > heard.size() || musicStart + maxLag + window > music.size()) return 0;
    double heardEnergy = 0;
    for (size_t i = 0; i < window; ++i) heardEnergy += double(heard[heardStart + i]) * heard[heardStart + i];
    double best = 0;
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        double product = 0, musicEnergy = 0;
        for (size_t i = 0; i < window; ++i) {
            const double m = music[size_t(long(musicStart + i) + lag)];
            product += heard[heardStart + i] * m;
            musicEnergy += m * m;
        }
        if (musicEnergy > 0 && heardEnergy > 0) best = std::max(best, product / std::sqrt(heardEnergy * musicEnergy));
    }
    return best;
}

size_t linesMentioning(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

constexpr const char* DISK = "SDL_AUDIODRIVER=disk";

class WindowAudio : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(display.name().empty()) << "Xvfb did not start"; }

    VirtualDisplay display;
    TempDirectory dir;
};

}  // namespace

TEST_F(WindowAudio, TheTitleMusicReachesTheSpeaker) {
    // Three seconds of splash, then the title starts the first character's music.
    const WindowRun run = runInWindow(display, dir, DISK, "--seconds 5");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Channel heard = readSpeaker(run.audioFile);
    ASSERT_GT(heard.size(), 44100u * 4) << "the disk driver wrote " << heard.size() << " frames";
    EXPECT_GT(rms(heard, onset(heard)), 0.03) << "heard only near-silence";

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    for (size_t track = 0; track < SOUND_BGM.size(); ++track) {
        const Channel music = decode(SOUND_BGM[track]);
        ASSERT_FALSE(music.empty()) << SOUND_BGM[track] << ": " << Mix_GetError();
        const double correlation = correlationWithMusic(heard, music);
        if (track == 0) {
            EXPECT_GT(correlation, 0.95) << SOUND_BGM[track] << " is not what was heard";
        } else {
            EXPECT_LT(correlation, 0.5) << "the title played " << SOUND_BGM[track];
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(WindowAudio, WithoutAnAudioDeviceTheWindowPlaysOnSilentlyAfterOneLine) {
    // A driver SDL does not know, and a sound card that is not there, whose library has its own
    // complaints to make.
    for (const char* audio : {"SDL_AUDIODRIVER=no-such-driver", "SDL_AUDIODRIVER=alsa AUDIODEV=hw:99"}) {
        const WindowRun run = runInWindow(display, dir, audio, "--seconds 0.5");
        EXPECT_EQ(run.status, 0) << audio << "\n" << run.stderrText;
        std::string lowered = run.stderrText;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(linesMentioning(lowered, "audio") + linesMentioning(lowered, "alsa lib"), 1u)
            << audio << "\n" << run.stderrText;
        EXPECT_EQ(linesMentioning(run.stderrText, "AudioEngine: no audio device, playing on silently: "), 1u)
            << audio << "\n" << run.stderrText;
    }
}

TEST_F(WindowAudio, MInTheWindowMutesTheGameAndTheSettingIsSaved) {
    const WindowRun run = runInWindow(display, dir, DISK, "--seconds 5", "windowfocus --sync key m");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(linesMentioning(run.stderrText, "VolumeKeys: sound off"), 1u) << run.stderrText;
    const Channel heard = readSpeaker(run.audioFile);
    ASSERT_GT(heard.size(), 44100u * 4) << "the disk driver wrote " << heard.size() << " frames";
    // The key may come before the title's music or after it has begun: either way the end is silent.
    const Channel lastSecond(heard.end() - 44100, heard.end());
    EXPECT_EQ(onset(lastSecond), lastSecond.size()) << "sound after muting";

    engine::FileUtils::getInstance()->setWritablePath(dir.path() + "data");
    engine::SettingsStore::reset();
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBool("KEY_AUDIO", true));
    engine::SettingsStore::reset();
}

TEST_F(WindowAudio, HeadlessRunsKeepTheSilentEngine) {
    const WindowRun run = runInWindow(display, dir, DISK, "--headless --seconds 5");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_FALSE(std::filesystem::exists(run.audioFile));
}
