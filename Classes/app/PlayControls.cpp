#include "app/PlayControls.h"

#include <algorithm>

#include "GameEngine/BackButtons.h"
#include "GameEngine/OfferedButtons.h"
#include "GameEngine/OnwardButtons.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "scenes/GameScene.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Beside the sound keys, after any screen's own keyboard listener.
constexpr int LISTENER_PRIORITY = 100;
// Apart from the mouse, real fingers and the autoplay's taps.
constexpr int KEYS_TOUCH_ID = 101;

// An arrow counts in a frame when it is held or was pressed since the last frame: a tap that
// goes down and up between two frames still moves the ojisan by one frame's way.
struct Arrow {
    bool held = false;
    bool pressedSinceStep = false;
    float counted() const { return held || pressedSinceStep ? 1.0f : 0.0f; }
};

struct HeldArrows {
    Arrow left, right, up, down;
    Vec2 direction() const {
        return Vec2(right.counted() - left.counted(), up.counted() - down.counted());
    }
    void stepped() { left.pressedSinceStep = right.pressedSinceStep = up.pressedSinceStep = down.pressedSinceStep = false; }
};

HeldArrows arrows;
bool readGamepad = false;
// What the per-frame step is scheduled for; it lives as long as the install.
engine::RefPtr<engine::Node> stepper;

GameScene* runningStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildren().at(0));
}

void press(engine::Widget* button) {
    if (button) tapAtCentre(button, KEYS_TOUCH_ID);
}

// The screen's way on; in a stage before there is one, the tap its tutorial waits for.
void pressOnward() {
    if (engine::Widget* button = OnwardButtons::onScreen()) press(button);
    else if (GameScene* stage = runningStage()) stage->tapTutorial();
}

Arrow* arrowFor(KeyCode key) {
    switch (key) {
    case KeyCode::LEFT: return &arrows.left;
    case KeyCode::RIGHT: return &arrows.right;
    case KeyCode::UP: return &arrows.up;
    case KeyCode::DOWN: return &arrows.down;
    default: return nullptr;
    }
}

void keyChanged(engine::KeyboardEvent& event) {
    if (Arrow* arrow = arrowFor(event.getKey())) {
        arrow->held = event.isPressed();
        arrow->pressedSinceStep |= event.isPressed();
        return;
    }
    if (!event.isPressed() || event.isRepeat()) return;
    if (event.getKey() == KeyCode::ENTER || event.getKey() == KeyCode::KEYPAD_ENTER) pressOnward();
    else if (event.getKey() == KeyCode::ESCAPE) press(BackButtons::onScreen());
}

void step(float dt) {
    Vec2 direction = arrows.direction();
    arrows.stepped();
    if (readGamepad) {
        engine::Gamepad* gamepad = engine::Gamepad::getInstance();
        gamepad->poll();
        if (gamepad->wasPressed(engine::Gamepad::Button::A)) pressOnward();
        if (gamepad->wasPressed(engine::Gamepad::Button::B)) press(BackButtons::onScreen());
        direction = direction + gamepad->getDirection();
    }
    direction = Vec2(std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f));
    if (direction == Vec2()) return;
    if (GameScene* stage = runningStage()) stage->moveOjisanBy(direction * (PlayControls::OJISAN_SPEED * dt));
}

}  // namespace

namespace PlayControls {

void install(bool gamepad) {
    arrows = HeldArrows();
    readGamepad = gamepad;
    auto* listener = engine::KeyboardListener::create();
    listener->onKeyPressed = keyChanged;
    listener->onKeyReleased = keyChanged;
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, LISTENER_PRIORITY);
    stepper = engine::Node::create();
    director->getScheduler()->scheduleUpdate(stepper.get(), 0, false, step);
}

}  // namespace PlayControls
