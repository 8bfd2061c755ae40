#pragma once
// Frame animation: a sprite shows a list of pictures, each for the same delay.
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/sprite.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame>& frames, float delayPerUnit);

    // A picture that cannot be loaded is logged and left out.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrame(const SpriteFrame& frame);
    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }
    // When the animation ends (or is stopped) the sprite shows what it showed before.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation() = default;
    std::vector<SpriteFrame> frames_;
    float delayPerUnit_ = 0;
    bool restoreOriginalFrame_ = false;
};

// Runs on a Sprite; frame i shows from i * delay until (i + 1) * delay.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    // The target as a sprite (null for any other node), found once when it starts: the
    // animation steps every frame.
    Sprite* sprite_ = nullptr;
    SpriteFrame originalFrame_;
    int shownFrame_ = -1;
};

}  // namespace engine
