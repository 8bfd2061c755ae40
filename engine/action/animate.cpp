/*
 * Collects sprite frames into an Animation and plays them on a sprite by turning progress into a
 * frame index. Animate keeps the sprite only between startWithTarget() and stop(), and does
 * nothing on other kinds of node.
 */
#include "engine/action/animate.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame>& frames, float delayPerUnit) {
    Animation* animation = create();
    for (const SpriteFrame& frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    addSpriteFrame(SpriteFrame::fromFile(filename));
}

void Animation::addSpriteFrame(const SpriteFrame& frame) {
    // An empty frame is dropped, which also shortens the duration.
    if (frame) frames_.push_back(frame);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

// The duration is fixed here, while update() reads the frame list live: frames added later share
// the same total time.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No valid index, so the first update always sets a frame.
    shownFrame_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_) originalFrame_ = sprite_->getSpriteFrame();
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

// With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, clamped to 3.
void Animate::update(float t) {
    Sprite* sprite = sprite_;
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int count = int(frames.size());
    // A hair of tolerance so a step landing exactly on a frame boundary shows the new frame.
    const int index = std::clamp(int(std::floor(t * count + 1e-4f)), 0, count - 1);
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite->setSpriteFrame(frames[index]);
}

}  // namespace engine
