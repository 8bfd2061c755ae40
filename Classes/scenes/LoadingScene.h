#pragma once
// Stands between the menus or a result panel and a stage: a looping caption and the chosen
// character, then, five seconds after it has faded in, the stage of Game::currentStage.
// The one place a stage number becomes a stage scene; a number outside the stage list plays stage 1.
#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class LoadingScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static LoadingScene* create();

    bool init() override;
    // First thing every frame: the ads get their turn.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void gotoStage();

private:
    LoadingScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
