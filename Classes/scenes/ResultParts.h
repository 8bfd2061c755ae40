#pragma once
// Pieces the stage scene is built from past its furniture: pictures of the result panels,
// tutorials and reward notices, fades on parts that may be missing, and delayed calls.
#include <functional>
#include <string>

#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/scene/sprite.h"

// The picture, or a blank sprite when it is missing (the texture cache has logged it), so that
// a broken install shows a gap instead of stopping the panel's animations and rules.
inline engine::Sprite* pictureOrBlank(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

inline engine::Sprite* addPicture(engine::Node* parent, const std::string& file, engine::Vec2 position,
                                  int z) {
    engine::Sprite* sprite = pictureOrBlank(file);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// A call after a delay, as one action on the node that runs it.
inline engine::Sequence* callAfter(float seconds, std::function<void()> function) {
    return engine::Sequence::create(engine::DelayTime::create(seconds),
                                    engine::CallFunc::create(std::move(function)));
}

// For nodes that may be missing (a label without its font).
inline void runOn(engine::Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

inline void fadeIn(engine::Node* node, float seconds) { runOn(node, engine::FadeIn::create(seconds)); }

inline void fadeOut(engine::Node* node, float seconds) { runOn(node, engine::FadeOut::create(seconds)); }
