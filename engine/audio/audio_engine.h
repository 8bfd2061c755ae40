#pragma once
// The simple audio engine: one looping music track and any number of one-shot effects.
// Sounds are asset names found through FileUtils. One engine is installed for the run: the
// silent one until the app installs the mixer (AudioManager keeps the pointer it first gets).
#include <memory>
#include <set>
#include <string>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    virtual ~AudioEngine() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    virtual void preloadEffect(const std::string& path) = 0;
    // pitch scales the playback rate (1 is as recorded), pan runs from -1 left to 1 right,
    // gain scales the effects volume for this play.
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1

protected:
    // Full path of a sound asset, or "" when it is missing or was found unusable before; each
    // such path is logged once and not tried again.
    std::string findSound(const std::string& path);
    // Logs a sound that cannot be used and marks it so.
    void reportUnusable(const std::string& path, const std::string& reason);

private:
    std::set<std::string> reported_;
};

}  // namespace engine
