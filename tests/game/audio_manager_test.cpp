/*
 * Checks the audio manager through two outputs: the request strings that reach the silent engine,
 * in order, and the values left in the settings store. The fixture gives each test a temporary
 * directory, an empty request list and a manager that is built on the first call of manager().
 * heard() empties the list as it reads it, so an expectation covers only what was asked since the
 * previous call. Tests that need a restart delete the manager and reset the store, after which the
 * next access loads from the file.
 */
#include "GameEngine/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"

using Requests = std::vector<std::string>;

namespace {

// A fresh settings store in a temporary directory and the silent audio engine, whose request
// list is what the player would have heard.
class AudioManagerTest : public ::testing::Test {
protected:
    // The writable path changes before the store is reset, so that what the store opens next lies
    // in the temporary directory.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(data.path());
        engine::SettingsStore::reset();
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The engine takes ownership in the next line; this borrowed pointer is good until
        // TearDown replaces the instance.
        audio = silent.get();
        engine::AudioEngine::setInstance(std::move(silent));
        engine::setLogToStderr(false);  // the test paths are not real files
    }
    void TearDown() override {
        // The manager is a singleton that would outlive the test, and with it the switches and
        // track it remembers.
        delete AudioManager::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::reset();
        engine::setLogToStderr(true);
    }
    AudioManager& manager() { return *AudioManager::getInstance(); }
    // What reached the audio engine since the last call.
    Requests heard() {
        Requests requests = audio->requests();
        audio->clearRequests();
        return requests;
    }
    engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

    // Destroyed with the fixture, after TearDown, so the directory still exists while the store is
    // being reset.
    TempDirectory data;
    engine::SilentAudioEngine* audio = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, FreshInstallHasEverythingOnAtFullVolume) {
    EXPECT_TRUE(manager().getAudio());
    EXPECT_TRUE(manager().getBgm());
    EXPECT_TRUE(manager().getSfx());
    EXPECT_EQ(manager().getBgmVolume(), 1.0f);
    EXPECT_EQ(manager().getSfxVolume(), 1.0f);
    EXPECT_EQ(heard(), Requests{});
}

// setVolume sets both volumes. 0.25 has an exact float form, so it can be compared with EXPECT_EQ
// even after a trip through the file.
TEST_F(AudioManagerTest, StoredSettingsAreLoadedButVolumesNotSentUntilSet) {
    manager().setSfx(false);
    manager().setVolume(0.25f);
    EXPECT_EQ(heard(), (Requests{"stopAllEffects", "setMusicVolume 0.25", "setEffectsVolume 0.25"}));
    delete AudioManager::getInstance();
    engine::SettingsStore::reset();

    EXPECT_TRUE(manager().getAudio());
    EXPECT_TRUE(manager().getBgm());
    EXPECT_FALSE(manager().getSfx());
    EXPECT_EQ(manager().getBgmVolume(), 0.25f);
    EXPECT_EQ(manager().getSfxVolume(), 0.25f);
    EXPECT_EQ(heard(), Requests{});
}

// The second and third requests for a.mp3 send nothing, as pausing and resuming keep the
// remembered track. stopBgm forgets it, which is why b.mp3 is sent twice.
TEST_F(AudioManagerTest, SameTrackIsNotRestarted) {
    manager().playBgm("sounds/a.mp3");
    manager().playBgm("sounds/a.mp3");
    manager().pauseAll();
    manager().resumeAll();
    manager().playBgm("sounds/a.mp3");
    manager().playBgm("sounds/b.mp3");
    manager().stopBgm();
    manager().playBgm("sounds/b.mp3");
    EXPECT_EQ(heard(), (Requests{"playMusic sounds/a.mp3 loop", "pauseMusic", "pauseAllEffects", "resumeMusic",
                                 "resumeAllEffects", "playMusic sounds/b.mp3 loop", "stopMusic release",
                                 "playMusic sounds/b.mp3 loop"}));
}

// Unlike music, effects are not compared with what was played before: two equal calls give two
// requests.
TEST_F(AudioManagerTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
    manager().playSfx("sounds/NSE-S391-011.mp3");
    manager().playSfx("sounds/NSE-S391-011.mp3");
    EXPECT_EQ(heard(), (Requests{"playEffect sounds/NSE-S391-011.mp3 once pitch 1 pan 0 gain 1",
                                 "playEffect sounds/NSE-S391-011.mp3 once pitch 1 pan 0 gain 1"}));
}

TEST_F(AudioManagerTest, MusicSwitchStopsAndSavesAndTurningItOnPlaysNothing) {
    manager().playBgm("sounds/a.mp3");
    manager().setBgm(false);
    // The default passed is the opposite of the value expected, so a key that was never written
    // fails the check.
    EXPECT_FALSE(store().getBool("KEY_AUDIO_BGM", true));
    manager().playBgm("sounds/a.mp3");
    manager().playSfx("sounds/s.mp3");
    manager().setBgm(true);
    EXPECT_TRUE(store().getBool("KEY_AUDIO_BGM", false));
    EXPECT_EQ(heard(), (Requests{"playMusic sounds/a.mp3 loop", "stopMusic release",
                                 "playEffect sounds/s.mp3 once pitch 1 pan 0 gain 1"}));
    // Switching music off also forgot the track, so the same name counts as new here.
    manager().playBgm("sounds/a.mp3");
    EXPECT_EQ(heard(), Requests{"playMusic sounds/a.mp3 loop"});
}

// The main switch stops music and effects together, while the effects switch below stops only the
// effects.
TEST_F(AudioManagerTest, SoundSwitchesSilenceTheirRequests) {
    manager().playBgm("sounds/a.mp3");
    manager().setAudio(false);
    manager().playBgm("sounds/a.mp3");
    manager().playSfx("sounds/s.mp3");
    EXPECT_EQ(heard(), (Requests{"playMusic sounds/a.mp3 loop", "stopMusic release", "stopAllEffects"}));
    EXPECT_FALSE(store().getBool("KEY_AUDIO", true));

    // Nothing was remembered while silenced, so the same track starts when sound returns.
    manager().setAudio(true);
    manager().playBgm("sounds/a.mp3");
    EXPECT_EQ(heard(), Requests{"playMusic sounds/a.mp3 loop"});

    manager().setSfx(false);
    manager().playSfx("sounds/s.mp3");
    EXPECT_EQ(heard(), Requests{"stopAllEffects"});
}

TEST_F(AudioManagerTest, SettingAHeldValueWritesNothing) {
    manager().setAudio(true);
    manager().setBgm(true);
    manager().setSfx(true);
    // Reading with the default "absent" tells a key that was never written from one that holds the
    // default setting.
    for (const char* key : {"KEY_AUDIO", "KEY_AUDIO_BGM", "KEY_AUDIO_SFX", "KEY_AUDIO_BGM_VOLUME", "KEY_AUDIO_SFX_VOLUME"}) {
        EXPECT_EQ(store().getString(key, "absent"), "absent") << key;
    }
    EXPECT_EQ(heard(), Requests{});
}
