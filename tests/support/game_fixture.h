#pragma once
// What a test of the game state needs: a headless director of the given screen (so Game can
// take its metrics), a fresh settings store in a temporary directory, and the silent audio
// engine whose request list shows what would have been heard, and no configuration. The Game
// singleton and what its start made are dropped after each test so the next one starts from a
// fresh install.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/VELTA.h"
#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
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
        forgetConfiguration();
        engine::clearLogLines();
    }
    void TearDown() override {
        // The scene ends first, while the game's singletons are there for its exit handlers:
        // left to the harness's end, it would make them again (a Game of this test's screen
        // among them) for the next test to find.
        harness.director().reset();
        // What Game::init started goes with the game: a request still out is cancelled before
        // its completion could reach the next test, and the next init makes its own banners.
        engine::HttpClient::destroyInstance();
        VELTA::destroyInstance();
        AdsManager::destroyInstance();
        delete Game::getInstance();
        NotificationManager::destroyInstance();
        delete AudioManager::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::reset();
        engine::setLogToStderr(true);
    }

    // As in a process that loaded none: a configuration an earlier test loaded would name its
    // ids and servers to this one (and Game::init would log in to its ad server).
    void forgetConfiguration() {
        unsetenv("WIG_CONFIG");
        const std::string empty = data.path() + "config.json";
        std::ofstream(empty) << "{}";
        Configuration::load();
        std::remove(empty.c_str());
    }

    TempDirectory data;
    engine::HeadlessHarness harness;
    engine::SilentAudioEngine* audio = nullptr;
};
