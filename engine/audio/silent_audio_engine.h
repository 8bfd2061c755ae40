#pragma once
// The audio engine of headless runs: plays nothing, and records every request in order as a
// line of text ("playMusic sounds/a.mp3 loop", "playEffect sounds/b.mp3 once pitch 1 pan 0 gain 1")
// so tests can see what would have been heard.
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    void record(const std::string& request) { requests_.push_back(request); }

    std::vector<std::string> requests_;
};

}  // namespace engine
