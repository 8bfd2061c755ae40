/*
 * Tests two audio engines and the loading of the mixer module. The silent engine is judged by the
 * requests it records, the mixer engine by asking SDL_mixer itself what its channels and music are
 * doing. Both find their sounds through the shared FileUtils, which the fixture points at a
 * temporary folder, and both report trouble in the shared log, which the fixture empties before
 * each test.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/audio_module.h"
#include "engine/audio/mixer_audio_engine.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/support/temp_directory.h"

namespace {

// Sounds are looked up from a temporary resource root holding the tone fixture, a file that
// is not audio, and nothing else.
class AudioEngineTest : public ::testing::Test {
protected:
    // Swaps the shared FileUtils for a fresh one, so neither search settings nor cached state from
    // other tests can decide where a sound is found. The log is emptied last, which lets a test
    // claim that nothing was logged.
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        saved = *files;
        *files = engine::FileUtils();
        files->setResourceRoot(root.path());
        std::ifstream tone(WIG_SOURCE_DIR "/tests/fixtures/audio/tone.mp3", std::ios::binary);
        std::ofstream(root.path() + "tone.mp3", std::ios::binary) << tone.rdbuf();
        std::ofstream(root.path() + "text.mp3") << "not a sound";
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        *files = saved;
        engine::setLogToStderr(true);
    }
    // Counts lines rather than occurrences: a line naming the part twice still counts once.
    size_t logLinesMentioning(const std::string& part) const {
        return std::count_if(engine::logLines().begin(), engine::logLines().end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    TempDirectory root;
    engine::FileUtils* files = nullptr;
    // A copy of the shared object's whole state, taken in SetUp and written back in TearDown.
    engine::FileUtils saved;
};

}  // namespace

TEST_F(AudioEngineTest, SilentEngineRecordsEveryRequestInOrder) {
    engine::SilentAudioEngine audio;
    audio.preloadMusic("tone.mp3");
    audio.setMusicVolume(0.5f);
    audio.playMusic("tone.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic(true);
    audio.preloadEffect("tone.mp3");
    audio.setEffectsVolume(0.25f);
    audio.playEffect("tone.mp3", false, 1.0f, -0.5f, 0.75f);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect("tone.mp3");
    EXPECT_EQ(audio.requests(), (std::vector<std::string>{
                                    "preloadMusic tone.mp3",
                                    "setMusicVolume 0.5",
                                    "playMusic tone.mp3 loop",
                                    "pauseMusic",
                                    "resumeMusic",
                                    "stopMusic release",
                                    "preloadEffect tone.mp3",
                                    "setEffectsVolume 0.25",
                                    "playEffect tone.mp3 once pitch 1 pan -0.5 gain 0.75",
                                    "pauseAllEffects",
                                    "resumeAllEffects",
                                    "stopAllEffects",
                                    "unloadEffect tone.mp3",
                                }));
    EXPECT_TRUE(engine::logLines().empty());
}

// All three calls are recorded although the file is missing; the log line comes once per file, not
// once per call or per kind of sound.
TEST_F(AudioEngineTest, SilentEngineLogsAMissingSoundOnce) {
    engine::SilentAudioEngine audio;
    audio.preloadEffect("sounds/missing.mp3");
    audio.playEffect("sounds/missing.mp3", false, 1, 0, 1);
    audio.playMusic("sounds/missing.mp3", true);
    EXPECT_EQ(audio.requests().size(), 3u);
    EXPECT_EQ(engine::logLines(),
              std::vector<std::string>{"AudioEngine: cannot use sound sounds/missing.mp3: no such file"});
}

// The mixer on SDL's dummy audio driver: a real device that plays to nowhere, in real time.
// Looping sounds keep the playing state independent of how fast the test runs.
class MixerAudioEngineTest : public AudioEngineTest {
protected:
    // The base SetUp goes first, so whatever create() logs is kept for the message below. The
    // driver must be chosen before create(), because SDL reads the variable when it opens audio.
    void SetUp() override {
        AudioEngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine::MixerAudioEngine::create();
        ASSERT_NE(audio, nullptr) << engine::logLines().back();
    }
    // Destroyed with the fixture object, which happens after TearDown has put the shared FileUtils
    // back.
    std::unique_ptr<engine::MixerAudioEngine> audio;
};

TEST_F(MixerAudioEngineTest, PlaysPausesAndStopsMusic) {
    audio->preloadMusic("tone.mp3");
    audio->setMusicVolume(0.5f);
    // -1 reads the volume without changing it: 0.5 of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->playMusic("tone.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->pauseMusic();
    // SDL_mixer counts paused music as playing, so pausing has to be asked about separately.
    EXPECT_TRUE(Mix_PausedMusic());
    audio->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    audio->stopMusic(true);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->playMusic("tone.mp3", true);  // released data loads again
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(engine::logLines().empty());
}

TEST_F(MixerAudioEngineTest, PlaysEffectsAtAnyPitchAndStopsThemAll) {
    audio->setEffectsVolume(0.5f);
    audio->playEffect("tone.mp3", true, 1.0f, 0.0f, 0.5f);
    audio->playEffect("tone.mp3", true, 1.5f, -1.0f, 1.0f);
    // -1 asks about all channels together. The two sounds took channels 0 and 1 in the order they
    // were started, which the checks below rely on.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // The engine's volume and the effect's own gain multiply: 0.5 * 0.5 of 128 is 32.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    // Half again the pitch is the same samples played in two thirds of the time.
    EXPECT_NEAR(double(Mix_GetChunk(1)->alen) / Mix_GetChunk(0)->alen, 2.0 / 3.0, 0.01);
    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Unloading also ends a looping sound that uses the data: channel 0 goes quiet without a stop
    // call. The next playEffect has to load the file anew.
    audio->unloadEffect("tone.mp3");
    EXPECT_EQ(Mix_Playing(0), 0);
    audio->playEffect("tone.mp3", true, 1.0f, 0.0f, 1.0f);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(engine::logLines().empty());
}

// Each bad file is asked for four times, twice as music and twice as an effect, so one line each
// shows that the failure is remembered across both kinds and across rounds.
TEST_F(MixerAudioEngineTest, MissingAndUndecodableSoundsAreLoggedOnce) {
    for (int i = 0; i < 2; ++i) {
        audio->playMusic("sounds/missing.mp3", true);
        audio->playEffect("sounds/missing.mp3", false, 1, 0, 1);
        audio->preloadMusic("text.mp3");
        audio->playEffect("text.mp3", false, 1, 0, 1);
    }
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(logLinesMentioning("sounds/missing.mp3"), 1u);
    EXPECT_EQ(logLinesMentioning("text.mp3"), 1u);
}

// A window whose mixer module is missing plays on silently after one line naming the file.
TEST(MixerModule, MissingGivesNoEngineAndOneLine) {
    TempDirectory dir;
    const std::string missing = dir.path() + "mixer_audio.so";
    // This test has no fixture, so it empties the log itself before counting lines.
    engine::clearLogLines();
    EXPECT_EQ(engine::openMixerModule(missing), nullptr);
    ASSERT_EQ(engine::logLines().size(), 1u);
    // rfind with position 0 matches at the very start of the line. The loader's own reason stands
    // between this prefix and the ending checked next, and its wording depends on the system.
    EXPECT_EQ(engine::logLines()[0].rfind("AudioEngine: cannot load the mixer: " + missing + ": ", 0), 0u);
    EXPECT_TRUE(engine::logLines()[0].ends_with("; playing on silently")) << engine::logLines()[0];
}
