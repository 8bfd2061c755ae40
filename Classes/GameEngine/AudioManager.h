#pragma once
// The one way the game plays music and sound effects. Three switches and two volumes, kept
// plainly in the settings store, decide what reaches the engine's audio engine; the track
// playing is remembered so that asking for it again does not restart it.
#include <string>

class AudioManager {
public:
    static AudioManager* getInstance();
    ~AudioManager();

    void setAudio(bool value);
    bool getAudio() const;
    void setBgm(bool value);
    bool getBgm() const;
    void setSfx(bool value);
    bool getSfx() const;

    void setVolume(float value);
    void setBgmVolume(float value);
    float getBgmVolume() const;
    void setSfxVolume(float value);
    float getSfxVolume() const;

    void preloadBgm(const std::string& path);
    void preloadSfx(const std::string& path);
    void unloadSfx(const std::string& path);

    void playBgm(const std::string& path);
    void pauseBgm();
    void resumeBgm();
    void stopBgm();
    // The track last started by playBgm; empty when no music plays.
    const std::string& getCurrentBgm() const;

    void playSfx(const std::string& path);
    void pauseSfx();
    void resumeSfx();
    void stopSfx();

    void pauseAll();
    void resumeAll();
    void stopAll();

    void saveSettings();

private:
    AudioManager();

    void setSwitch(bool& field, bool value, void (AudioManager::*silence)());

    bool audio;
    bool bgm;
    bool sfx;
    float bgmVolume;
    float sfxVolume;
    std::string currentBgm;

    static AudioManager* _audioManger;
};
