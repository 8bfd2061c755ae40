#pragma once
// The home screen: a paged strip of the three characters with two arrows, and the start (or
// continue), level select, collection, share and ranking buttons. Locked characters show a
// not-playable picture and cannot start a game; the music follows the last unlocked
// character shown.
#include "engine/scene/layer.h"
#include "engine/ui/page_view.h"

namespace engine {
class Button;
class Label;
class Scene;
class Sprite;
}  // namespace engine

class TitleScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static TitleScene* create();
    // Starts reading the scene's pictures in the background, for a scene that shows before it.
    static void readPicturesAhead();

    bool init() override;
    // First thing every frame: the ads get their turn.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void setupMenuNode();
    void setupPageView();
    void playUiAnimation();
    void updateButton();
    void releaseArrowTouch();

    void pageViewCallback(engine::PageView* sender, engine::PageView::EventType event);
    void pageViewScrollingCallback(engine::ScrollView* sender, engine::ScrollView::EventType event);
    void leftArrowBtnCallback(engine::Widget* sender);
    void rightArrowBtnCallback(engine::Widget* sender);
    void continueBtnCallback(engine::Widget* sender);
    void stageSelectBtnCallback(engine::Widget* sender);
    void collectionBtnCallback(engine::Widget* sender);
    void shareBtnCallback(engine::Widget* sender);
    void rankingBtnCallback(engine::Widget* sender);

    // Children of the scene's tree, not owned.
    engine::Node* pageNode = nullptr;
    engine::PageView* pageView = nullptr;
    engine::Button* leftArrowButton = nullptr;
    engine::Button* rightArrowButton = nullptr;
    int currentPage = 0;
    engine::Sprite* introCharaSprite = nullptr;
    engine::Sprite* charaFlashSprite = nullptr;
    engine::Label* selectLabel = nullptr;
    engine::Node* menuNode = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* stageSelectButton = nullptr;
    engine::Button* collectionButton = nullptr;
    int bgmCharacter = 0;

private:
    TitleScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    void setupCharacterHighlight();
    // Turns a page by one (-1 or +1) when there is a page that way.
    void turnPage(int direction);
    // Start, level select and collection together: off while the strip moves.
    void setMenuTouch(bool enabled);
    // The strip has come to rest on a page: it becomes the current one and every control
    // reacts again.
    void settleOnPage();
    // Records the character on screen as the chosen one.
    void chooseCharacter(int character);
};
