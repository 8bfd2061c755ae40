/*
 * Sets up process-wide engine state once for the benches, and tears down the game's singletons
 * after each game so another can follow.
 */
#include "game_setup.h"

#include <filesystem>
#include <memory>

#include "GameEngine/AdsManager.h"
#include "GameEngine/VELTA.h"
#include "app/Game.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"

// The flag stays set after endGame, so later calls return at once and the settings made here have
// to outlast each game.
void prepareGame() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
    const auto saves = std::filesystem::temp_directory_path() / "wig-stage-bench";
    std::filesystem::create_directories(saves);
    engine::FileUtils::getInstance()->setWritablePath(saves.string());
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
}

// Leaves the save folder alone, so files one game wrote there are still present for the next.
void endGame() {
    engine::Director::getInstance()->reset();
    engine::HttpClient::destroyInstance();
    VELTA::destroyInstance();
    AdsManager::destroyInstance();
    delete Game::getInstance();
}
