/*
 * Turns each audio request into one line of text, appended in call order, without opening a device
 * or decoding a sound. Requests that need a file also go through the shared lookup, whose result
 * is ignored: a missing sound is logged, yet its request is still recorded.
 */
#include "engine/audio/silent_audio_engine.h"

#include <cstdio>

namespace engine {
namespace {

// The %g format drops trailing zeros, so 1.0f becomes "1" and 0.5f becomes "0.5", and keeps six
// significant digits, which hides float noise such as that of 0.1f.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

const char* loopWord(bool loop) { return loop ? "loop" : "once"; }

}  // namespace

// Missing files are still looked up, so a headless run reports the same missing sounds a
// real one would.
void SilentAudioEngine::preloadMusic(const std::string& path) {
    findSound(path);
    record("preloadMusic " + path);
}

void SilentAudioEngine::playMusic(const std::string& path, bool loop) {
    findSound(path);
    record("playMusic " + path + " " + loopWord(loop));
}

void SilentAudioEngine::pauseMusic() { record("pauseMusic"); }

void SilentAudioEngine::resumeMusic() { record("resumeMusic"); }

void SilentAudioEngine::stopMusic(bool releaseData) {
    record(releaseData ? "stopMusic release" : "stopMusic keep");
}

void SilentAudioEngine::setMusicVolume(float volume) { record("setMusicVolume " + number(volume)); }

void SilentAudioEngine::preloadEffect(const std::string& path) {
    findSound(path);
    record("preloadEffect " + path);
}

void SilentAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    findSound(path);
    record("playEffect " + path + " " + loopWord(loop) + " pitch " + number(pitch) + " pan " + number(pan) +
           " gain " + number(gain));
}

void SilentAudioEngine::pauseAllEffects() { record("pauseAllEffects"); }

void SilentAudioEngine::resumeAllEffects() { record("resumeAllEffects"); }

void SilentAudioEngine::stopAllEffects() { record("stopAllEffects"); }

// Needs no lookup, since unloading concerns a name and not a file.
void SilentAudioEngine::unloadEffect(const std::string& path) { record("unloadEffect " + path); }

void SilentAudioEngine::setEffectsVolume(float volume) { record("setEffectsVolume " + number(volume)); }

}  // namespace engine
