/*
 * Plays a three-picture animation on a sprite, one harness step at a time, and reads the sprite's
 * width to learn which picture is showing. The width comes from the sprite frame, so the test
 * needs no rendering.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/action/animate.h"
#include "engine/app/headless_harness.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {
SpriteFrame pictureOfWidth(int width) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    return {std::make_shared<Texture>(s), Rect(0, 0, float(width), 10)};
}
}  // namespace

TEST(Animate, FramesChangeOnTheirStepsAndTheOriginalComesBack) {
    HeadlessHarness harness({.render = false});
    harness.runScene(Scene::create());
    Sprite* sprite = Sprite::createWithSpriteFrame(pictureOfWidth(1));
    harness.director().getRunningScene()->addChild(sprite);
    // Widths tell the frames apart; 0.1 s a frame is 6 steps.
    Animation* animation =
        Animation::create({pictureOfWidth(10), pictureOfWidth(20), pictureOfWidth(30)}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));

    // Five 10s, not six: the sixth step brings the time to 0.1 s and already shows the second
    // picture. 5 + 6 + 6 gives 17 checks, and the 18th step, at 0.3 s, ends the action.
    const float widths[] = {10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 30, 30, 30, 30, 30, 30};
    for (float width : widths) {
        harness.step();
        EXPECT_EQ(sprite->getContentSize().width, width)
            << "step " << harness.director().getTotalFrames();
    }
    harness.step();
    EXPECT_EQ(sprite->getContentSize().width, 1) << "restored when done";
}
