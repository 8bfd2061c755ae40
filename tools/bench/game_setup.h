#pragma once
// The game as it starts a stage, once for the process: resources from the source tree, a
// throw-away save directory, no sound, no log on the terminal.
void prepareGame();
