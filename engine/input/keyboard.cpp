/*
 * Translates SDL key codes into the engine's own and passes a keyboard event to the press or
 * release handler, if one is set.
 */
#include "engine/input/keyboard.h"

#include <SDL_keycode.h>

namespace engine {

KeyCode keyCodeFromSdl(int32_t sdlKey) {
    // SDL numbers its letters by their lowercase ASCII codes, and KeyCode lists A to Z without
    // gaps, so the offset carries over: c is 99, 99 - 97 = 2, and A + 2 is C.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
    switch (sdlKey) {
    case SDLK_MINUS: return KeyCode::MINUS;
    case SDLK_EQUALS: return KeyCode::EQUALS;
    case SDLK_PLUS: return KeyCode::PLUS;
    case SDLK_KP_MINUS: return KeyCode::KEYPAD_MINUS;
    case SDLK_KP_PLUS: return KeyCode::KEYPAD_PLUS;
    case SDLK_RETURN: return KeyCode::ENTER;
    case SDLK_KP_ENTER: return KeyCode::KEYPAD_ENTER;
    case SDLK_ESCAPE: return KeyCode::ESCAPE;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_LEFT: return KeyCode::LEFT;
    case SDLK_RIGHT: return KeyCode::RIGHT;
    case SDLK_UP: return KeyCode::UP;
    case SDLK_DOWN: return KeyCode::DOWN;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::UNKNOWN;
    }
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

void KeyboardListener::onEvent(Event& event) {
    // The cast is unchecked; it holds because the listener registers for KEYBOARD events.
    auto& key = static_cast<KeyboardEvent&>(event);
    const auto& handler = key.isPressed() ? onKeyPressed : onKeyReleased;
    if (handler) handler(key);
}

}  // namespace engine
