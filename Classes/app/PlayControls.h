#pragma once
// Playing without the mouse on the desktop: the arrow keys and a gamepad's left stick or d-pad
// move the ojisan in a stage; Enter or the gamepad's A press the screen's way on (start, the
// next stage, a retry), Escape or B its back or menu button. Buttons are tapped at their
// centre as a finger would; the ojisan is moved through the stage's own entry point and never
// by touches, so recordings and replays hold only what a finger did.
namespace PlayControls {

// Design units per second with a key held or the stick pushed all the way: the width of the
// screen in about a second and a half.
inline constexpr float OJISAN_SPEED = 420;

// Listens on the director's dispatcher and steps with its frames until it is reset; with
// gamepad, also reads a game controller each frame (plugged in or out at any time).
void install(bool gamepad);

}  // namespace PlayControls
