#pragma once
// The functions of the font renderer (SDL_ttf) the engine uses, looked up by name in the
// system's library when text is first measured or drawn: the font renderer brings FreeType,
// HarfBuzz, GLib and half a dozen more libraries, which a start showing only a picture would
// otherwise map and bind before its first frame. The browser build links it and fills the
// table at once. Nothing of it is linked on the desktop; its header gives the types.
#include <SDL_ttf.h>

#include <string>

namespace engine {

struct FontLibrary {
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFont) openFont;
    decltype(&TTF_OpenFontRW) openFontFromStream;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_SetFontHinting) setHinting;
    decltype(&TTF_SetFontOutline) setOutline;
    decltype(&TTF_SetFontSize) setSize;
    decltype(&TTF_SizeUTF8) measureText;
    decltype(&TTF_RenderUTF8_Blended) renderText;
    decltype(&TTF_FontLineSkip) lineSkip;
    decltype(&TTF_FontHeight) height;
};

// The library loaded and started, once and kept; null when it cannot be (the reason is logged
// once, and text is then not drawn). Safe to call from any thread; a load started in the
// background is waited for.
const FontLibrary* fontLibrary();

// Starts loading the library on a thread of its own, so the first text drawn does not wait for
// it. Does nothing when it is loaded or loading already.
void loadFontLibraryInBackground();

// The name the system's font renderer is known by to the loader, as the build found it.
extern const char* const kFontLibraryName;

}  // namespace engine
