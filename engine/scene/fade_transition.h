#pragma once
// Replaces the running scene through black: the outgoing scene darkens for half the duration,
// then the incoming scene shows and brightens for the other half. While it runs, touches are
// dropped and neither scene's physics is stepped.
//
// Call-backs, in order (a 0 s fade goes through the same ones, all within one frame):
//   when the fade starts:  outgoing onExitTransitionDidStart
//   at the darkest point:  outgoing onExit, outgoing cleanup, incoming onEnter
//   when the fade is over: incoming onEnterTransitionDidFinish
#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

namespace engine {

class LayerColor;

class FadeTransition : public Scene {
public:
    // The outgoing scene is the one running when the fade starts. Null without a scene.
    static FadeTransition* create(float duration, Scene* incoming,
                                  const Color3B& color = Color3B{0, 0, 0});

    Scene* getInScene() const { return inScene_.get(); }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

private:
    FadeTransition() = default;
    bool initWithDuration(float duration, Scene* incoming, const Color3B& color);
    void showIncoming();
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    LayerColor* curtain_ = nullptr;
    float duration_ = 0;
    bool incomingShown_ = false;
    bool finished_ = false;
};

}  // namespace engine
