/*
 * Counts down from the first contact and starts the fade when disappearTime drops below zero; that
 * negative value also marks the countdown as spent, so the sequence runs once.
 */
#include "objects/DisappearBlock.h"

#include "GameEngine/NodeFactory.h"
#include "engine/action/action_interval.h"
#include "objects/GameBody.h"
#include "objects/StillBlock.h"

namespace {
constexpr float FADE_SECONDS = 0.5f;
const engine::Vec2 GONE_POSITION(-2000, 4000);
}  // namespace

DisappearBlock* DisappearBlock::create(const std::string& picture, float time) {
    return createObject<DisappearBlock>(picture, time);
}

bool DisappearBlock::setup(const std::string& picture, float time) {
    disappearTime = time;
    if (!setupFixedBar(this, picture, DISAPPEAR_BLOCK_TAG)) return false;
    scheduleUpdate();
    return true;
}

void DisappearBlock::collideWithOthers() { isCollided = true; }

void DisappearBlock::update(float dt) {
    if (!isCollided || disappearTime < 0) return;
    disappearTime -= dt;
    if (disappearTime < 0) {
        // Fading changes only the opacity, so the bar can still be hit for 0.5 seconds, until the
        // instant move takes it away.
        runAction(engine::Sequence::create(engine::FadeOut::create(FADE_SECONDS),
                                           engine::MoveTo::create(0, GONE_POSITION)));
    }
}
