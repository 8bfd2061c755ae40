#include "game_setup.h"

#include <filesystem>
#include <memory>

#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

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
