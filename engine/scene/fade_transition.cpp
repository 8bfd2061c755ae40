/*
 * Covers a scene change with a full-screen layer that turns opaque and clear again, swapping the
 * scenes while it hides them. onEnter() queues the whole run as one action sequence, whose
 * call-backs run showIncoming() and then finish(). Two flags record how far it got, and visit()
 * and onExit() choose by them. The two scenes are not children, so this class passes on their
 * enter, exit and draw calls itself.
 */
#include "engine/scene/fade_transition.h"

#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* incoming, const Color3B& color) {
    if (!incoming) return nullptr;
    auto* fade = new FadeTransition();
    fade->initWithDuration(duration, incoming, color);
    fade->autorelease();
    return fade;
}

bool FadeTransition::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
    Scene::init();
    duration_ = duration;
    inScene_ = incoming;
    outScene_ = Director::getInstance()->getRunningScene();
    // Alpha starts at 0, so the outgoing scene is unchanged when the fade begins.
    curtain_ = LayerColor::create({color.r, color.g, color.b, 0});
    addChild(curtain_);
    return true;
}

void FadeTransition::onEnter() {
    // Node's, not Scene's: the journal names the scene that comes in, when it comes in.
    Node::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    const float half = duration_ / 2;
    curtain_->runAction(Sequence::create(FadeIn::create(half),
                                         CallFunc::create([this] { showIncoming(); }),
                                         FadeOut::create(half),
                                         CallFunc::create([this] { finish(); })));
}

void FadeTransition::showIncoming() {
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    incomingShown_ = true;
    inScene_->onEnter();
}

void FadeTransition::finish() {
    // Set before the scenes are swapped, since onExit() reads it to tell a completed fade from an
    // interrupted one.
    finished_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

void FadeTransition::onExit() {
    Node::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    // The incoming scene was entered in showIncoming() and keeps running, so it is owed just the
    // last call-back.
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
        return;
    }
    // Interrupted by another scene change: leave both scenes exited.
    if (incomingShown_) {
        inScene_->onExit();
        inScene_->cleanup();
    } else if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
    }
}

void FadeTransition::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                           uint8_t parentOpacity) {
    Scene* shown = incomingShown_ ? inScene_.get() : outScene_.get();
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
    // Drawn last, so the curtain lies over whichever scene shows.
    Scene::visit(renderer, parentToWorld, parentOpacity);
}

}  // namespace engine
