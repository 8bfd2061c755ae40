// A controller plugged in, pushed, pressed and pulled out, as SDL's own virtual joystick: the
// same game-controller API a real pad goes through.
#include "engine/input/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Gamepad;
using engine::Vec2;

TEST(Gamepad, ReadsAControllerPluggedInAtAnyTimeAndLetsItGo) {
    Gamepad* gamepad = Gamepad::getInstance();
    gamepad->poll();
    ASSERT_FALSE(gamepad->isConnected()) << "a real controller is plugged into this machine";

    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    gamepad->poll();
    ASSERT_TRUE(gamepad->isConnected());
    EXPECT_EQ(gamepad->getDirection(), Vec2());

    struct Case {
        Sint16 stickX, stickY;  // the pad's y points down
        Uint8 padLeft;
        Vec2 direction;
    };
    const Case cases[] = {
        {32767, -32768, 0, Vec2(1, 1)},
        {-32768, 32767, 0, Vec2(-1, -1)},
        {6000, -6000, 0, Vec2(0, 0)},  // inside the dead zone: a stick at rest
        {0, 0, 1, Vec2(-1, 0)},        // the d-pad
        {32767, 0, 1, Vec2(0, 0)},     // both at once cancel
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, c.padLeft);
        gamepad->poll();
        EXPECT_NEAR(gamepad->getDirection().x, c.direction.x, 1e-3) << c.stickX << "," << c.stickY;
        EXPECT_NEAR(gamepad->getDirection().y, c.direction.y, 1e-3) << c.stickX << "," << c.stickY;
    }

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    gamepad->poll();
    EXPECT_TRUE(gamepad->wasPressed(Gamepad::Button::A));
    EXPECT_FALSE(gamepad->wasPressed(Gamepad::Button::B));
    gamepad->poll();  // still held: one press
    EXPECT_FALSE(gamepad->wasPressed(Gamepad::Button::A));

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    gamepad->poll();
    EXPECT_FALSE(gamepad->isConnected());
    EXPECT_EQ(gamepad->getDirection(), Vec2());
    gamepad->close();
}
