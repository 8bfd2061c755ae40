#include "app/VolumeKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameEngine/AudioManager.h"
#include "app/Game.h"
#include "app/GameContent.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/keyboard.h"
#include "engine/scene/director.h"

using engine::KeyCode;

namespace {

// After the scenes' own keyboard listeners, should a screen ever claim one of these keys.
constexpr int LISTENER_PRIORITY = 100;

// The track muting stopped, to start again on unmuting: turning the sound on starts no music
// by itself.
std::string mutedTrack;

}  // namespace

void VolumeKeys::install() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio->getBgmVolume() < 1.0f) audio->setBgmVolume(audio->getBgmVolume());
    if (audio->getSfxVolume() < 1.0f) audio->setSfxVolume(audio->getSfxVolume());
    mutedTrack.clear();
    auto* listener = engine::KeyboardListener::create();
    listener->onKeyPressed = keyPressed;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             LISTENER_PRIORITY);
}

void VolumeKeys::keyPressed(engine::KeyboardEvent& event) {
    switch (event.getKey()) {
    case KeyCode::M:
        if (!event.isRepeat()) toggleMute();
        break;
    case KeyCode::MINUS:
    case KeyCode::KEYPAD_MINUS:
        stepVolume(-1);
        break;
    case KeyCode::PLUS:
    case KeyCode::EQUALS:
    case KeyCode::KEYPAD_PLUS:
        stepVolume(1);
        break;
    default:
        break;
    }
}

void VolumeKeys::toggleMute() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio->getAudio()) {
        mutedTrack = audio->getCurrentBgm();
        audio->setAudio(false);
        engine::log("VolumeKeys: sound off");
        return;
    }
    audio->setAudio(true);
    // Muted in an earlier run, the title found the sound off and started nothing: the music of
    // the current character is what it would have played.
    if (mutedTrack.empty() && !Game::getInstance()->isTitleBgmPending)
        mutedTrack = SOUND_BGM[Game::getInstance()->currentCharacter];
    if (!mutedTrack.empty()) audio->playBgm(mutedTrack);
    mutedTrack.clear();
    engine::log("VolumeKeys: sound on");
}

void VolumeKeys::stepVolume(int tenths) {
    AudioManager* audio = AudioManager::getInstance();
    // Counted in whole tenths, so that ten steps down from full are exactly silence.
    const float volume = std::clamp(std::round(audio->getBgmVolume() * 10.0f) + float(tenths), 0.0f, 10.0f) / 10.0f;
    if (volume == audio->getBgmVolume() && volume == audio->getSfxVolume()) return;
    audio->setVolume(volume);
    engine::log("VolumeKeys: volume %.1f", double(volume));
}
