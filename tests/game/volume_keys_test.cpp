#include "app/VolumeKeys.h"

#include "engine/input/event_dispatcher.h"
#include "engine/storage/settings_store.h"
#include "scenes/TitleScene.h"
#include "tests/support/menu_fixture.h"

namespace {

using Requests = std::vector<std::string>;

// The keys on the title, whose music is playing; what they change is read back from the
// settings store as the next run would find it, and from what reached the audio engine.
class VolumeKeysTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        VolumeKeys::install();
        run<TitleScene>(TitleScene::scene());
        seconds(1);
        audio->clearRequests();
    }
    void press(engine::KeyCode key, int times = 1, bool repeat = false) {
        for (int i = 0; i < times; ++i) {
            engine::Director::getInstance()->getEventDispatcher()->queueKey(key, true, repeat && i > 0);
            harness.step();
        }
    }
    Requests heard() {
        Requests requests = audio->requests();
        audio->clearRequests();
        return requests;
    }
    // What the next run on the same settings starts with: the audio manager, and the keys,
    // made afresh.
    void nextRun() {
        delete AudioManager::getInstance();
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        heard();
        VolumeKeys::install();
    }
    static engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }
    static std::string titleMusic() { return std::string("playMusic ") + SOUND_BGM[0] + " loop"; }
};

}  // namespace

TEST_F(VolumeKeysTest, MMutesAndUnmutesAndTheTitleMusicComesBack) {
    press(engine::KeyCode::M, 3, true);  // held down: the platform's repeats change nothing
    EXPECT_FALSE(AudioManager::getInstance()->getAudio());
    EXPECT_FALSE(store().getBool("KEY_AUDIO", true));
    EXPECT_EQ(heard(), (Requests{"stopMusic release", "stopAllEffects"}));
    press(engine::KeyCode::M);
    EXPECT_TRUE(store().getBool("KEY_AUDIO", false));
    EXPECT_EQ(heard(), Requests{titleMusic()});
}

TEST_F(VolumeKeysTest, MinusAndPlusStepBothVolumesByTenthsWithinRange) {
    press(engine::KeyCode::MINUS, 3, true);
    EXPECT_FLOAT_EQ(store().getFloat("KEY_AUDIO_BGM_VOLUME", 1), 0.7f);
    EXPECT_FLOAT_EQ(store().getFloat("KEY_AUDIO_SFX_VOLUME", 1), 0.7f);
    EXPECT_EQ(heard().back(), "setEffectsVolume 0.7");
    press(engine::KeyCode::KEYPAD_MINUS, 9);
    EXPECT_EQ(AudioManager::getInstance()->getBgmVolume(), 0.0f);
    EXPECT_EQ(heard().back(), "setEffectsVolume 0");
    press(engine::KeyCode::EQUALS);
    press(engine::KeyCode::PLUS);
    press(engine::KeyCode::KEYPAD_PLUS, 12);
    EXPECT_EQ(AudioManager::getInstance()->getSfxVolume(), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("KEY_AUDIO_SFX_VOLUME", 0), 1.0f);
    // Once at full volume, further presses write nothing.
    const Requests afterFull = heard();
    press(engine::KeyCode::PLUS);
    EXPECT_EQ(heard(), Requests{});
    EXPECT_EQ(afterFull.back(), "setEffectsVolume 1");
}

TEST_F(VolumeKeysTest, AVolumeLoweredInAnEarlierRunIsHeardFromTheStart) {
    press(engine::KeyCode::MINUS, 4);
    nextRun();
    EXPECT_EQ(heard(), (Requests{"setMusicVolume 0.6", "setEffectsVolume 0.6"}));
}

TEST_F(VolumeKeysTest, MutedInAnEarlierRunTheTitleMusicStartsOnUnmuting) {
    press(engine::KeyCode::M);
    delete Game::getInstance();
    game = Game::getInstance();
    nextRun();
    run<TitleScene>(TitleScene::scene());
    seconds(1);
    heard();
    press(engine::KeyCode::M);
    EXPECT_EQ(heard(), Requests{titleMusic()});
}
