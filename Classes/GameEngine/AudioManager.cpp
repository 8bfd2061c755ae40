/*
 * Holds the switches, volumes and current track in one object that lives from the first
 * getInstance call, and reads the stored settings once, as it is built. Play requests pass the
 * switches first: music needs both audio and bgm, an effect needs both audio and sfx. Preload,
 * pause, resume and stop calls go to the audio engine whatever the switches say. playBgm and
 * stopBgm share the remembered track path, which the first sets and the second clears.
 */
#include "GameEngine/AudioManager.h"

#include "engine/audio/audio_engine.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr char KEY_AUDIO[] = "KEY_AUDIO";
constexpr char KEY_AUDIO_BGM[] = "KEY_AUDIO_BGM";
constexpr char KEY_AUDIO_SFX[] = "KEY_AUDIO_SFX";
constexpr char KEY_AUDIO_BGM_VOLUME[] = "KEY_AUDIO_BGM_VOLUME";
constexpr char KEY_AUDIO_SFX_VOLUME[] = "KEY_AUDIO_SFX_VOLUME";

// Both engine services are looked up on every use rather than kept: tests and a change of
// data directory reopen the settings store, and the app installs its audio engine once.
engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }
engine::AudioEngine& audioEngine() { return *engine::AudioEngine::getInstance(); }

}  // namespace

AudioManager* AudioManager::_audioManger = nullptr;

AudioManager* AudioManager::getInstance() {
    if (!_audioManger) _audioManger = new AudioManager();
    return _audioManger;
}

// The stored volumes stay in the fields; they reach the audio engine only when a volume is set.
AudioManager::AudioManager()
    : audio(store().getBool(KEY_AUDIO, true)),
      bgm(store().getBool(KEY_AUDIO_BGM, true)),
      sfx(store().getBool(KEY_AUDIO_SFX, true)),
      bgmVolume(store().getFloat(KEY_AUDIO_BGM_VOLUME, 1.0f)),
      sfxVolume(store().getFloat(KEY_AUDIO_SFX_VOLUME, 1.0f)) {}

// Clearing the pointer lets the next getInstance build a fresh manager, which reads the settings
// from the store again.
AudioManager::~AudioManager() { _audioManger = nullptr; }

// Turning a switch off silences what it governs; turning music on starts nothing, the next
// playBgm does. Only a change is saved.
void AudioManager::setSwitch(bool& field, bool value, void (AudioManager::*silence)()) {
    // Setting a switch to the value it already has neither stops a sound nor writes to the store.
    if (field == value) return;
    field = value;
    if (!field) (this->*silence)();
    saveSettings();
}

// Switching off goes through stopAll, which also forgets the track, so after switching on again
// playBgm starts even the path that was playing before.
void AudioManager::setAudio(bool value) { setSwitch(audio, value, &AudioManager::stopAll); }

bool AudioManager::getAudio() const { return audio; }

void AudioManager::setBgm(bool value) { setSwitch(bgm, value, &AudioManager::stopBgm); }

bool AudioManager::getBgm() const { return bgm; }

void AudioManager::setSfx(bool value) { setSwitch(sfx, value, &AudioManager::stopSfx); }

bool AudioManager::getSfx() const { return sfx; }

void AudioManager::setVolume(float value) {
    setBgmVolume(value);
    setSfxVolume(value);
}

// Unlike a switch, a volume is passed to the engine and saved on every call, even when it has not
// changed.
void AudioManager::setBgmVolume(float value) {
    bgmVolume = value;
    audioEngine().setMusicVolume(value);
    saveSettings();
}

float AudioManager::getBgmVolume() const { return bgmVolume; }

void AudioManager::setSfxVolume(float value) {
    sfxVolume = value;
    audioEngine().setEffectsVolume(value);
    saveSettings();
}

float AudioManager::getSfxVolume() const { return sfxVolume; }

void AudioManager::preloadBgm(const std::string& path) { audioEngine().preloadMusic(path); }

void AudioManager::preloadSfx(const std::string& path) { audioEngine().preloadEffect(path); }

void AudioManager::unloadSfx(const std::string& path) { audioEngine().unloadEffect(path); }

void AudioManager::playBgm(const std::string& path) {
    if (!bgm || !audio) return;
    // A paused track still counts as current, so asking for it again leaves it paused; resumeBgm
    // is what continues it.
    if (path == currentBgm) return;
    currentBgm = path;
    audioEngine().playMusic(path, true);
}

void AudioManager::pauseBgm() { audioEngine().pauseMusic(); }

void AudioManager::resumeBgm() { audioEngine().resumeMusic(); }

void AudioManager::stopBgm() {
    // Without this, playBgm would take the stopped track for the current one and refuse to start
    // it again.
    currentBgm.clear();
    audioEngine().stopMusic(true);
}

const std::string& AudioManager::getCurrentBgm() const { return currentBgm; }

void AudioManager::playSfx(const std::string& path) {
    if (!sfx || !audio) return;
    audioEngine().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::pauseSfx() { audioEngine().pauseAllEffects(); }

void AudioManager::resumeSfx() { audioEngine().resumeAllEffects(); }

void AudioManager::stopSfx() { audioEngine().stopAllEffects(); }

void AudioManager::pauseAll() {
    pauseBgm();
    pauseSfx();
}

void AudioManager::resumeAll() {
    resumeBgm();
    resumeSfx();
}

void AudioManager::stopAll() {
    stopBgm();
    stopSfx();
}

// Writes all five values whichever one changed, then flushes once, so a call to setVolume, which
// goes through both volume setters, flushes twice.
void AudioManager::saveSettings() {
    store().setBool(KEY_AUDIO, audio);
    store().setBool(KEY_AUDIO_BGM, bgm);
    store().setBool(KEY_AUDIO_SFX, sfx);
    store().setFloat(KEY_AUDIO_BGM_VOLUME, bgmVolume);
    store().setFloat(KEY_AUDIO_SFX_VOLUME, sfxVolume);
    store().flush();
}
