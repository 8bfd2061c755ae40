#pragma once
// The 30 stages as a scrolling grid of numbered buttons, five to a row. Every cleared stage and
// the first uncleared one can be started; the rest show a not-clear picture and do nothing.
// The grid is built from the progress when the scene is made.
#include "engine/scene/layer.h"
#include "engine/ui/scroll_view.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class StageSelectScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static StageSelectScene* create();

    bool init() override;
    // First thing every frame: the ads get their turn.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void createScrollView();
    void scrollViewCallback(engine::ScrollView* sender, engine::ScrollView::EventType event);
    void homeBtnCallback(engine::Widget* sender);
    void galleryBtnCallback(engine::Widget* sender);

    // Children of the scene's tree, not owned.
    engine::Sprite* upArrowSprite = nullptr;
    engine::Sprite* downArrowSprite = nullptr;

private:
    StageSelectScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    engine::Node* createStageCell(int index);
};
