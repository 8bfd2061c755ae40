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

    // Real times of the last frame (display only; nothing simulated reads them): since the
    // frame before it, and its own cost.
    void draw(Renderer& renderer, double intervalSeconds, double costSeconds, size_t nodeCount);

private:
    RefPtr<LayerColor> backdrop_;
    RefPtr<Label> label_;
    double secondsSinceText_ = 0;
    double intervalSum_ = 0;
    double costSum_ = 0;
    int framesSinceText_ = 0;
    size_t nodeCount_ = 0;
};

}  // namespace engine
