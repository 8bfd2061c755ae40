/*
 * Copies a window's placement between the view and five keys of the settings store: restore reads
 * them, remember writes them and flushes. Both turn back at once for a view that is not of the
 * WINDOW kind, so such a view neither takes nor overwrites a window's placement.
 */
#include "app/SavedWindow.h"

#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/storage/settings_store.h"

namespace SavedWindow {

void restore(engine::RenderView& view) {
    if (view.getKind() != engine::RenderView::Kind::WINDOW) return;
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    engine::WindowPlacement placement;
    placement.width = store.getInt(WINDOW_WIDTH_KEY, 0);
    placement.height = store.getInt(WINDOW_HEIGHT_KEY, 0);
    // A missing size reads as 0, so a store without one leaves the view as it is, whatever the
    // other keys hold.
    if (placement.width <= 0 || placement.height <= 0) return;
    placement.x = store.getInt(WINDOW_X_KEY, 0);
    placement.y = store.getInt(WINDOW_Y_KEY, 0);
    placement.fullscreen = store.getBool(WINDOW_FULLSCREEN_KEY, false);
    view.setPlacement(placement);
}

void remember(const engine::RenderView& view) {
    if (view.getKind() != engine::RenderView::Kind::WINDOW) return;
    const engine::WindowPlacement placement = view.getPlacement();
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setInt(WINDOW_X_KEY, placement.x);
    store.setInt(WINDOW_Y_KEY, placement.y);
    store.setInt(WINDOW_WIDTH_KEY, placement.width);
    store.setInt(WINDOW_HEIGHT_KEY, placement.height);
    store.setBool(WINDOW_FULLSCREEN_KEY, placement.fullscreen);
    // The placement is logged as kept only when the flush reports success.
    if (store.flush())
        engine::log("SavedWindow: %dx%d at %d,%d%s kept", placement.width, placement.height, placement.x, placement.y,
                    placement.fullscreen ? ", fullscreen" : "");
}

}  // namespace SavedWindow
