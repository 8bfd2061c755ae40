#pragma once
// What a test of the game state needs: a headless director of the given screen (so Game can
// take its metrics), a fresh settings store in a temporary directory, and the silent audio
// engine whose request list shows what would have been heard. The Game singleton is dropped
// after each test so the next one starts from a fresh install.
#include <gtest/gtest.h>

#include <memory>

#include "GameEngine/AudioManager.h"
#include "GameEngine/NotificationManager.h"
#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"

class GameFixture : public testing::Test {
protected:
    explicit GameFixture(engine::HeadlessHarness::Options screen = {}) : harness(screen) {}

    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(data.path());
        engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
        engine::SettingsStore::reset();
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        audio = silent.get();
        engine::AudioEngine::setInstance(std::move(silent));
        engine::Device::setLanguage(engine::LanguageType::JAPANESE);
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        delete Game::getInstance();
        NotificationManager::destroyInstance();
        delete AudioManager::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::reset();
        engine::setLogToStderr(true);
    }

    TempDirectory data;
    engine::HeadlessHarness harness;
    engine::SilentAudioEngine* audio = nullptr;
};
