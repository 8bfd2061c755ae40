#pragma once
// The statistics overlay: frames per second, the cost of a frame and the number of nodes,
// drawn over the bottom-left corner of the screen. Its text changes twice a second at most, so
// the overlay itself costs next to nothing.
#include <cstddef>

#include "engine/base/ref_ptr.h"

namespace engine {

class Label;
class LayerColor;
class Renderer;

class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();

    // frameSeconds: the real time the last frame took (display only; nothing simulated reads it).
    void draw(Renderer& renderer, double frameSeconds, size_t nodeCount);

private:
    RefPtr<LayerColor> backdrop_;
    RefPtr<Label> label_;
    double secondsSinceText_ = 0;
    double frameSecondsSum_ = 0;
    int framesSinceText_ = 0;
    size_t nodeCount_ = 0;
};

}  // namespace engine
