/*
 * Builds a grid with one cell per stage and leads from a pressed cell to the loading scene, or
 * from the menu button to the title. The stage travels as a zero-based index in the button's tag
 * and becomes the one-based currentStage on the press. Banners follow the scene's transitions,
 * while the per-frame update serves the ads.
 */
#include "scenes/StageSelectScene.h"

#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/NodeFactory.h"
#include "GameEngine/SmartButton.h"
#include "app/Game.h"
#include "engine/base/log.h"
#include "engine/render/char_map_label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuGrid.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBanners.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"

namespace {

constexpr MenuGridShape STAGE_GRID{StageFactory::STAGE_COUNT, 5, {120, 120}};

// The stage number, centred on the cell picture and a child of it.
void addNumber(engine::Node* cell, int stage, const char* digits) {
    // The digits picture is cut into cells of 36 by 67 starting at '0', so stage 12 is drawn from
    // cells 1 and 2.
    engine::CharMapLabel* number =
        engine::CharMapLabel::create(std::to_string(stage), digits, 36, 67, '0');
    if (!number) return;
    const engine::Size& size = cell->getContentSize();
    number->setPosition(size.width / 2, size.height / 2);
    cell->addChild(number);
}

}  // namespace

engine::Scene* StageSelectScene::scene() { return sceneWithLayer<StageSelectScene>(); }

StageSelectScene* StageSelectScene::create() { return createLayer<StageSelectScene>(); }

bool StageSelectScene::init() {
    if (!Layer::init()) return false;
    // Without this, update would not be called and the ads would get no turn in this scene.
    scheduleUpdate();
    addMenuBackground(this);
    addMenuButton(this, [this](engine::Widget* sender) { homeBtnCallback(sender); });
    createScrollView();
    return true;
}

void StageSelectScene::createScrollView() {
    engine::ScrollView* grid =
        createMenuGrid(STAGE_GRID, [this](int index) { return createStageCell(index); });
    grid->addEventListener([this](engine::ScrollView* sender, engine::ScrollView::EventType event) {
        scrollViewCallback(sender, event);
    });
    addChild(grid, 3000);
    addMenuGridArrows(this, grid, upArrowSprite, downArrowSprite);
}

engine::Node* StageSelectScene::createStageCell(int index) {
    const int stage = index + 1;
    // With a record of 3, index 3 (stage 4) is still a button and index 4 (stage 5) is the first
    // locked cell; a record of 0 leaves stage 1 open.
    if (index > Game::getInstance()->stageClearRecord) {
        engine::Sprite* locked = engine::Sprite::create("StageList/btn_stage_base_notclear.png");
        if (locked) addNumber(locked, stage, "StageList/num_stage_notclear.png");
        return locked;
    }
    SmartButton* button = SmartButton::create("StageList/btn_stage_base.png", "", "");
    if (!button) return nullptr;
    // galleryBtnCallback reads the stage back from this tag, so one handler serves the whole grid.
    button->setTag(index);
    button->addClickEventListener([this](engine::Widget* sender) { galleryBtnCallback(sender); });
    addNumber(button, stage, "StageList/num_stage.png");
    return button;
}

void StageSelectScene::scrollViewCallback(engine::ScrollView*,
                                          engine::ScrollView::EventType event) {
    updateMenuGridArrows(event, upArrowSprite, downArrowSprite);
}

void StageSelectScene::galleryBtnCallback(engine::Widget* sender) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    const int index = sender->getTag();
    // Set before the loading scene is made, so the new scene can read it from its first step. Tag
    // 4 gives stage 5.
    Game::getInstance()->currentStage = index + 1;
    replaceSceneWithFade(LoadingScene::scene(), 0);
    engine::log("GalleryScene::galleryBtnCallback: btn %d clicked.", index);
}

void StageSelectScene::homeBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    replaceSceneWithFade(TitleScene::scene(), MENU_FADE_SECONDS);
}

// The banner waits for the end of the transition, so it doesn't come up over the scene that is
// fading out.
void StageSelectScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    showSceneBanner("1");
}

// Hides the banners as the leaving transition starts, before the next scene's own request at the
// end of it; the other way round would wipe that request.
void StageSelectScene::onExitTransitionDidStart() {
    hideSceneBanners();
    Layer::onExitTransitionDidStart();
}

void StageSelectScene::update(float dt) { AdsManager::getInstance()->update(dt, this); }
