/*
 * Keeps running sums of frame interval and cost, and shows their averages in a label over a
 * translucent backdrop. Each draw adds to the sums; rewriting the text restarts them, so the
 * figures cover only the frames since the previous rewrite.
 */
#include "engine/render/stats_overlay.h"

#include <cstdio>

#include "engine/base/fixed_step.h"
#include "engine/render/font_cache.h"
#include "engine/render/label.h"
#include "engine/scene/layer.h"

namespace engine {

namespace {
constexpr double kTextInterval = 0.5;
constexpr float kMargin = 6;
}  // namespace

StatsOverlay::StatsOverlay() {
    label_ = Label::createWithTTF("FPS --\nframe -- ms\nnodes --",
                                  FontCache::getInstance()->getFallbackFontPath(), 18);
    backdrop_ = LayerColor::create({0, 0, 0, 150});
    if (label_) {
        label_->setAnchorPoint(Vec2(0, 0));
        label_->setPosition(kMargin, kMargin);
    }
}

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::draw(Renderer& renderer, double intervalSeconds, double costSeconds,
                        size_t nodeCount) {
    if (!label_) return;
    intervalSum_ += intervalSeconds;
    costSum_ += costSeconds;
    ++framesSinceText_;
    // Advances by one fixed step per draw, not by the measured interval.
    secondsSinceText_ += kFixedStep;
    if (secondsSinceText_ >= kTextInterval || nodeCount != nodeCount_) {
        // At least one frame is counted by now, so the division is defined. Intervals of 0.01 and
        // 0.03 s average 0.02 and show 50.0 FPS.
        const double interval = intervalSum_ / framesSinceText_;
        char text[96];
        std::snprintf(text, sizeof text, "FPS %.1f\nframe %.2f ms\nnodes %zu",
                      interval > 0 ? 1.0 / interval : 0.0, costSum_ / framesSinceText_ * 1000,
                      nodeCount);
        label_->setString(text);
        nodeCount_ = nodeCount;
        secondsSinceText_ = 0;
        intervalSum_ = 0;
        costSum_ = 0;
        framesSinceText_ = 0;
    }
    const Size size = label_->getContentSize();
    // Twice the margin borders both sides: a 100 by 60 text gets 112 by 72.
    backdrop_->setContentSize(Size(size.width + 2 * kMargin, size.height + 2 * kMargin));
    backdrop_->visit(renderer, AffineTransform::identity(), 255);
    label_->visit(renderer, AffineTransform::identity(), 255);
}

}  // namespace engine
