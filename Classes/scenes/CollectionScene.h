#pragma once
// The gallery of the ten outfits: a scrolling grid of two columns where an unlocked outfit
// shows its picture and opens a detail dialog (picture, name, and two profile pages turned by
// arrows or swiping), and a locked one shows a question mark. The dialog can share a
// screenshot of itself. The grid is built from the unlocks when the scene is made.
#include <array>
#include <vector>

#include "app/GameContent.h"
#include "engine/scene/layer.h"
#include "engine/ui/page_view.h"

namespace engine {
class Button;
class Label;
class Scene;
class Sprite;
}  // namespace engine

class CollectionScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static CollectionScene* create();

    bool init() override;
    // First thing every frame: the ads get their turn.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void createScrollView();
    void scrollViewCallback(engine::ScrollView* sender, engine::ScrollView::EventType event);
    void createDetailNode();
    void setupPageView();
    void showDetailNode(int outfit);
    void hideDetailNode();
    void updateButton();
    void pageViewCallback(engine::PageView* sender, engine::PageView::EventType event);
    void leftArrowBtnCallback(engine::Widget* sender);
    void rightArrowBtnCallback(engine::Widget* sender);
    void homeBtnCallback(engine::Widget* sender);
    void galleryBtnCallback(engine::Widget* sender);
    void closeBtnCallback(engine::Widget* sender);
    void shareBtnCallback(engine::Widget* sender);
    void shareTwitter();

    // Children of the scene's tree, not owned.
    engine::Sprite* upArrowSprite = nullptr;
    engine::Sprite* downArrowSprite = nullptr;
    engine::Button* homeButton = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Button*> outfitButtons;
    engine::PageView* pageView = nullptr;
    int currentPage = 0;
    engine::Button* leftArrowButton = nullptr;
    engine::Button* rightArrowButton = nullptr;
    engine::Node* detailNode = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Sprite* detailCharaSprite = nullptr;
    std::array<engine::Label*, OUTFIT_STATUS_ROWS> statusTitleLabels{};
    std::array<engine::Label*, OUTFIT_STATUS_ROWS> statusDescLabels{};

private:
    CollectionScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    engine::Node* createOutfitCell(int outfit);
    // Profile rows top down: each title under the previous value, each value indented under
    // its title, by the heights of their current texts.
    void layOutStatusLines();
    float placeStatusLines();
    void fitDescription();
    // The grid under the dialog: its outfit buttons, its scrolling and the home button.
    void setGridTouch(bool enabled);
};
