#include "scenes/RateDialog.h"

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/OnwardButtons.h"
#include "app/Game.h"
#include "app/GameContent.h"
#include "app/StoredKeys.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_listener.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "scenes/MenuParts.h"
#include "scenes/ResultPanels.h"
#include "scenes/ResultParts.h"
#include "scenes/SceneBanners.h"

namespace {

using engine::Vec2;

constexpr float OPEN_SECONDS = 0.2f;
constexpr char HEADLINE[] = "★5でちっさいおじさんを3人プレゼント！";
constexpr char BODY[] =
    "このアプリはどうですか？\n気に入っていただけたのであれば、\n評価をして頂けるとおじさんが\n喜びます！";
constexpr engine::Color4B BLACK{0, 0, 0, 255};
// The dialog's pictures, named once for building it and for loading them ahead.
constexpr char BACKGROUND_PICTURE[] = "Game/dialog.png";
constexpr char PICTURE[] = "Game/evaluate_img.png";
constexpr char RATE_BUTTON_PICTURE[] = "Game/btn_evaluate.png";
constexpr char CLOSE_BUTTON_PICTURE[] = "Result/btn_close.png";
constexpr float BODY_FONT_SIZE = 25;
constexpr float SMALLEST_BODY_FONT_SIZE = 16;
// Clear space between the body's longest line and the inside of the dialog's frame.
constexpr float BODY_RIGHT_MARGIN = 16;

engine::Label* addText(engine::Node* parent, const char* text, float size, Vec2 anchor, Vec2 position) {
    engine::Label* label = engine::Label::createWithTTF(text, GAME_FONT, size);
    if (!label) return nullptr;
    label->setTextColor(BLACK);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, 2000);
    return label;
}

// The body keeps its lines; on a dialog too narrow for them at their size it is set a point
// smaller at a time until the longest line fits inside the frame.
void shrinkToWidth(engine::Label* label, float width) {
    for (float size = BODY_FONT_SIZE; size > SMALLEST_BODY_FONT_SIZE; --size) {
        label->setFontSize(size);
        if (label->getContentSize().width <= width) return;
    }
    label->setFontSize(SMALLEST_BODY_FONT_SIZE);
}

}  // namespace

RateDialog::RateDialog(engine::Layer& scene, engine::Node& gameLayer, engine::Node& hudNode, ResultPanels& panels)
    : scene(scene), gameLayer(gameLayer), hudNode(hudNode), panels(panels) {}

bool RateDialog::isDue(const Game& game) {
    return !game.hasShowRateDialog && !game.hasClickedRate && game.stageClearRecord >= CLEARED_STAGES_BEFORE_ASKING;
}

std::vector<std::string> RateDialog::picturesToPreload() {
    return {BACKGROUND_PICTURE, PICTURE, RATE_BUTTON_PICTURE, CLOSE_BUTTON_PICTURE};
}

void RateDialog::setupRateNode() {
    rateNode = engine::Node::create();
    rateNode->setPosition(Game::SCREEN_CENTER.x, (Game::SCREEN_SIZE.y - 100) / 2 + 100);
    rateNode->setScale(0);
    rateNode->setVisible(false);
    scene.addChild(rateNode, Z_ORDER);
    // Nothing under the dialog takes a touch while it is open.
    engine::TouchListener* blocker = engine::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [this](engine::Touch*, engine::Event*) { return rateNode->isVisible(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, rateNode);

    engine::Sprite* background = addPicture(rateNode, BACKGROUND_PICTURE, {0, 0}, 0);
    addPicture(rateNode, PICTURE, {-200, 0}, 2000);
    addText(rateNode, HEADLINE, 20, {0.5f, 0.5f}, {0, 145});
    if (engine::Label* body = addText(rateNode, BODY, BODY_FONT_SIZE, {0, 1}, {-80, 110})) {
        body->setLineSpacing(-2);
        shrinkToWidth(body, background->getContentSize().width / 2 - BODY_RIGHT_MARGIN - body->getPositionX());
    }
    rateButton = addButton(rateNode, RATE_BUTTON_PICTURE, {80, -95}, 3000,
                           [this](engine::Widget* sender) { rateBtnCallback(sender); });
    addButton(rateNode, CLOSE_BUTTON_PICTURE, {0, -background->getContentSize().height / 2 + 10}, 3000,
              [this](engine::Widget* sender) { cancelRateBtnCallback(sender); });
}

void RateDialog::showRateNode() {
    gameLayer.setVisible(false);
    hudNode.setVisible(false);
    rateNode->setVisible(true);
    rateNode->runAction(engine::ScaleTo::create(OPEN_SECONDS, 1));
    OnwardButtons::offer(rateButton, OPEN_SECONDS);
    Game::getInstance()->hasShowRateDialog = true;
    DataManager::getInstance()->saveData(HAS_SHOW_RATE_DIALOG_KEY, true, true);
    if (isJapaneseDevice()) AdsManager::getInstance()->hideBanner();
    AdsManager::getInstance()->hideWebViewAds(0);
}

void RateDialog::hideRateNode(bool enableButtons) {
    rateNode->setVisible(false);
    if (enableButtons) panels.setSuccessButtonsTouchEnabled(true);
    showResultBanners(scene);
}

void RateDialog::rateBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    Game& game = *Game::getInstance();
    game.hasClickedRate = true;
    DataManager::getInstance()->saveData(HAS_CLICKED_RATE_KEY, true, true);
    // The buttons wait for the reward of the return from the store; a store page that could
    // not be opened would leave the player without a way on, so they come back at once then.
    const bool opened = game.rateApp();
    hideRateNode(!opened);
}

void RateDialog::cancelRateBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    hideRateNode(true);
}
