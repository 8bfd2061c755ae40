#pragma once
// Browsers start a page's sound suspended and let it play only after the player has touched,
// clicked or typed in it. This resumes the game's sound on the first such gesture (and on
// later ones, should the browser suspend it again, as some do when the tab is hidden).
namespace BrowserAudio {

// After the sound device is open.
void unlockOnFirstGesture();

}  // namespace BrowserAudio
