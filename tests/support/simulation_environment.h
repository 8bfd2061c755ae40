#pragma once
// What plays through the stage simulation need around them: the game's assets, a scratch data
// directory with a fresh settings store, the silent audio engine and the body catalogue. The
// simulation makes its own director; the game state it made is dropped at the end.
#include <memory>

#include "GameEngine/PEShapeCache.h"
#include "app/Game.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"

class SimulationEnvironment {
public:
    SimulationEnvironment() {
        engine::setLogToStderr(false);
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(WIG_RESOURCES_DIR);
        files->addSearchPath("artworks");
        files->setWritablePath(data.path());
        engine::SettingsStore::reset();
        engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
        PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist");
    }
    ~SimulationEnvironment() {
        delete Game::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::reset();
        engine::setLogToStderr(true);
    }
    SimulationEnvironment(const SimulationEnvironment&) = delete;
    SimulationEnvironment& operator=(const SimulationEnvironment&) = delete;

    TempDirectory data;
};
