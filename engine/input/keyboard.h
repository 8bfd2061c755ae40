#pragma once
// Keys of a keyboard as the engine names them, and the listener that hears them. Key presses
// arrive queued from the platform, like touches, and are dispatched at the start of the next
// frame to keyboard listeners in the dispatcher's usual order; while the dispatcher is
// disabled (during a transition) they are dropped.
#include <cstdint>
#include <functional>

#include "engine/input/event_listener.h"

namespace engine {

enum class KeyCode {
    UNKNOWN,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    MINUS,
    EQUALS,  // where most layouts have + as its shifted sign
    PLUS,
    KEYPAD_MINUS,
    KEYPAD_PLUS,
    ENTER,
    KEYPAD_ENTER,
    ESCAPE,
    SPACE,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    F11,
    F12,
};

// The engine's name for an SDL key code (SDL_Keycode); UNKNOWN for the keys it does not name.
KeyCode keyCodeFromSdl(int32_t sdlKey);

class KeyboardEvent : public Event {
public:
    KeyboardEvent(KeyCode key, bool pressed, bool repeat)
        : Event(Type::KEYBOARD), key_(key), pressed_(pressed), repeat_(repeat) {}

    KeyCode getKey() const { return key_; }
    bool isPressed() const { return pressed_; }
    // A press the platform repeats while the key is held down.
    bool isRepeat() const { return repeat_; }

private:
    KeyCode key_;
    bool pressed_;
    bool repeat_;
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(KeyboardEvent&)> onKeyPressed;
    std::function<void(KeyboardEvent&)> onKeyReleased;

    void onEvent(Event& event) override;

private:
    KeyboardListener() : EventListener(Event::Type::KEYBOARD) {}
};

}  // namespace engine
