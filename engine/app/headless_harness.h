#pragma once
// Drives the director without a display, for tests and tools: a fresh director on a headless
// (or logic-only) view of a given screen and policy, frames stepped on demand, touches injected
// at design coordinates, frames captured to PNG. The director is reset when it goes.
#include <string>

#include "engine/app/render_view.h"
#include "engine/base/geometry.h"

namespace engine {

class Director;
class Scene;

class HeadlessHarness {
public:
    struct Options {
        Size screen{1080, 1920};
        ResolutionPolicy policy = ResolutionPolicy::FIXED_WIDTH;
        bool render = true;  // false: logic-only, nothing drawn
    };

    HeadlessHarness();
    explicit HeadlessHarness(const Options& options);
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    Director& director() const;
    // The first scene runs at once; a later one replaces it in one stepped frame.
    void runScene(Scene* scene);
    void step(int frames = 1);

    // Touches take effect on the next step.
    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    // Began and ended at the same point, one step apart.
    void tap(Vec2 location, int id = 0);

    // Draws the current state and writes it as PNG; false when nothing could be written.
    bool capture(const std::string& path);
};

}  // namespace engine
