#pragma once
// A game controller through SDL's game-controller API: the left stick and the d-pad as one
// direction, and presses of the A and B buttons. Controllers come and go at any time: each poll
// opens the first one present when none is open or the open one was unplugged. Nothing is
// opened (and SDL's controller support is not even started) before the first poll.
#include "engine/base/geometry.h"

struct _SDL_GameController;

namespace engine {

class Gamepad {
public:
    enum class Button { A, B };

    static Gamepad* getInstance();

    // Reads the controller now; once a frame.
    void poll();
    bool isConnected() const { return controller_ != nullptr; }
    // The left stick past its dead zone plus the d-pad, each axis within -1..1, y up.
    Vec2 getDirection() const { return direction_; }
    // Whether the button went down between the last two polls.
    bool wasPressed(Button button) const { return pressed_[int(button)] && !wasDown_[int(button)]; }
    // Lets the controller go (at exit, and for tests).
    void close();

private:
    Gamepad() = default;
    void openFirstController();

    _SDL_GameController* controller_ = nullptr;
    bool started_ = false;
    bool unavailable_ = false;
    Vec2 direction_;
    bool pressed_[2] = {false, false};
    bool wasDown_[2] = {false, false};
};

}  // namespace engine
