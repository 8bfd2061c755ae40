/*
 * Reads one game controller through SDL and turns it into a direction and two button states, each
 * kept with its value from the poll before. The controller subsystem starts at the first poll, and
 * later polls notice unplugging and look for a replacement. Closing returns everything to the
 * state before the first poll.
 */
#include "engine/input/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {

// A quarter of the stick's travel: sticks at rest rarely sit exactly at zero.
constexpr float kDeadZone = 0.25f;

float stickAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // The axis runs from -32768 to 32767, so the far negative end slightly exceeds 1 and needs the
    // clamp below. A value of 0.625 becomes (0.625 - 0.25) / 0.75 = 0.5.
    const float value = float(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    if (std::fabs(value) < kDeadZone) return 0;
    // What is past the dead zone is spread over the whole range, so the stick moves smoothly
    // from standing still.
    return std::clamp((std::fabs(value) - kDeadZone) / (1 - kDeadZone), 0.0f, 1.0f) * (value < 0 ? -1.0f : 1.0f);
}

float held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) ? 1.0f : 0.0f;
}

}  // namespace

Gamepad* Gamepad::getInstance() {
    static Gamepad gamepad;
    return &gamepad;
}

void Gamepad::openFirstController() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_) log("Gamepad: %s connected", SDL_GameControllerName(controller_));
    }
}

void Gamepad::poll() {
    // A failed start is remembered, so it is neither retried nor logged at each poll until close()
    // clears the mark.
    if (unavailable_) return;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log("Gamepad: no controller support: %s", SDL_GetError());
            unavailable_ = true;
            return;
        }
        started_ = true;
    }
    // Also finds controllers plugged in since the last poll.
    SDL_GameControllerUpdate();
    // Closing comes before the search, so another controller can take over within the same poll.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        log("Gamepad: disconnected");
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (!controller_) openFirstController();
    // Must come before pressed_ is overwritten, and before the early return, so a button held
    // while unplugging still shows as down before and up now.
    std::copy(pressed_, pressed_ + 2, wasDown_);
    if (!controller_) {
        direction_ = Vec2();
        pressed_[0] = pressed_[1] = false;
        return;
    }
    // Opposite directions held together cancel to 0. Pad and stick add up, so 1 and 0.5 make 1.5,
    // clamped to 1.
    const float padX = held(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const float padY = held(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP) - held(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The controller's y axis points down; the game's up.
    direction_ = Vec2(std::clamp(stickAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX) + padX, -1.0f, 1.0f),
                      std::clamp(-stickAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY) + padY, -1.0f, 1.0f));
    pressed_[int(Button::A)] = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A);
    pressed_[int(Button::B)] = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B);
}

void Gamepad::close() {
    // The controller is closed before its subsystem is shut down.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    direction_ = Vec2();
    pressed_[0] = pressed_[1] = wasDown_[0] = wasDown_[1] = false;
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
    unavailable_ = false;
}

}  // namespace engine
