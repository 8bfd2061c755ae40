#pragma once
// The desktop window's size, position and fullscreen kept across runs, in keys of their own in
// the settings store (not the game's progress, which is enciphered).
namespace engine {
class RenderView;
}

inline constexpr char WINDOW_X_KEY[] = "windowX";
inline constexpr char WINDOW_Y_KEY[] = "windowY";
inline constexpr char WINDOW_WIDTH_KEY[] = "windowWidth";
inline constexpr char WINDOW_HEIGHT_KEY[] = "windowHeight";
inline constexpr char WINDOW_FULLSCREEN_KEY[] = "windowFullscreen";

namespace SavedWindow {

// Puts a window where the last run left it; a first run keeps the view's own placement.
void restore(engine::RenderView& view);
// Keeps the window's placement for the next run (nothing without a window).
void remember(const engine::RenderView& view);

}  // namespace SavedWindow
