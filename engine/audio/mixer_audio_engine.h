#pragma once
// The audio engine of windowed runs, on SDL_mixer: MP3 (and anything else the mixer decodes)
// from the asset search paths. Loaded sounds are kept until unloaded or the engine ends.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudioEngine : public AudioEngine {
public:
    // Opens the audio device; null, after a log line, when there is none.
    static std::unique_ptr<MixerAudioEngine> create();
    ~MixerAudioEngine() override;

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

private:
    MixerAudioEngine();
    // The sound kept under its asset name, loaded on first use; null (reported) when unusable.
    template <typename Sound, typename Load>
    Sound* loadOnce(std::map<std::string, Sound*>& loaded, const std::string& path, Load load);
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    int claimChannel();
    void applyChannelVolume(int channel);

    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::string playingMusic_;
    float effectsVolume_ = 1;
    std::vector<float> channelGain_;
    // A play at another pitch uses a resampled copy, owned by its channel until the next play there.
    std::vector<Mix_Chunk*> channelCopy_;
};

}  // namespace engine
