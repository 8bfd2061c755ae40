#pragma once
// The game as it starts a stage, once for the process: resources from the source tree, a
// throw-away save directory, no sound, no log on the terminal.
void prepareGame();

// Ends the game a bench made, as the program's end would and more: the running scene first
// (its exit handlers still find the game), the requests in flight, then the ad-server login,
// the ad manager with its banners and web views, and the game. The next game a bench makes in
// this process starts as the first did.
void endGame();
