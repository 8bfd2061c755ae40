/*
 * Keeps the one engine of the run, making a silent one on first request, and gives every engine a
 * shared file lookup that remembers failed names in reported_.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine> installed;

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!installed) installed = std::make_unique<SilentAudioEngine>();
    return installed.get();
}

// The engine installed before is destroyed here, so a pointer taken earlier from getInstance must
// not be used afterwards.
void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { installed = std::move(engine); }

std::string AudioEngine::findSound(const std::string& path) {
    if (reported_.count(path)) return "";
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty() || !FileUtils::getInstance()->isFileExist(fullPath)) {
        reportUnusable(path, "no such file");
        return "";
    }
    return fullPath;
}

// A name once entered here makes findSound return "" without looking at the disk again.
void AudioEngine::reportUnusable(const std::string& path, const std::string& reason) {
    if (reported_.insert(path).second) log("AudioEngine: cannot use sound %s: %s", path.c_str(), reason.c_str());
}

}  // namespace engine
