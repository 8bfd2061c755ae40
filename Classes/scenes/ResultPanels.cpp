/*
 * Builds and plays the two panels that end a stage, one for a failure and one for a win. Each has
 * a setup step that creates its nodes and puts them in their starting poses, and a show step that
 * animates them into place; setup must come first, because show uses the nodes it made. On a win,
 * the show step also raises a flag that lets addRewardSprites fill a row of figures, call by call.
 * The buttons either replace the scene through leaveTo or open a share, and the points, character
 * and stage number come from the Game singleton.
 */
#include "scenes/ResultPanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/BackButtons.h"
#include "GameEngine/OnwardButtons.h"
#include "GameEngine/VideoOffers.h"
#include "app/Game.h"
#include "engine/action/ease.h"
#include "engine/render/char_map_label.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/button.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuParts.h"
#include "scenes/ResultParts.h"
#include "scenes/SceneBanners.h"
#include "scenes/StageSelectScene.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"

using engine::Vec2;

namespace {

// PANEL_Z, POINT_NODE_Z and FLASH_Z order children of the scene itself, so the flash at 1995 lies
// behind both panels. The other values count only among siblings inside a panel or a button holder
// and cannot be compared with these.
constexpr int PANEL_Z = 4000;
constexpr int POINT_NODE_Z = 4030;
constexpr int FLASH_Z = 1995;
constexpr int TITLE_Z = 2000;
constexpr int FAIL_IMAGE_Z = 1900;
constexpr int BUTTON_NODE_Z = 3000;
constexpr int BUTTON_Z = 2000;
constexpr int FIGURE_Z = 3000;

// The button holders rise from here into place.
const Vec2 BUTTONS_START(0, -750);
// Used twice: setup lifts the title by this much and the swing in showFailNode brings it down by
// the same amount.
constexpr float FAIL_TITLE_RISE = 250;
constexpr float SUCCESS_TITLE_DROP = 160;

constexpr int FLASH_FRAMES = 4;
// Four frames at this length make a flash of 0.7 s.
constexpr float FLASH_FRAME_SECONDS = 0.175f;

// The panels' pictures, named once for building them and for loading them ahead.
constexpr char FAIL_TITLE_PICTURE[] = "Result/fail.png";
constexpr char RETRY_PICTURE[] = "Result/btn_retry.png";
constexpr char MENU_PICTURE[] = "Game/btn_menu_s.png";
constexpr char STAGE_SELECT_PICTURE[] = "Result/btn_levelselect_s.png";
constexpr char SHARE_PICTURE[] = "Title/btn_share.png";
constexpr char FAIL_IMAGE_PATTERN[] = "Result/result_fail_img_%02d.png";
constexpr char SUCCESS_TITLE_PICTURE[] = "Result/success.png";
constexpr char POINT_ICON_PICTURE[] = "Result/tisaiojisan.png";
constexpr char POINT_DIGITS_PICTURE[] = "StageList/num_stage.png";
constexpr char NEXT_PICTURE[] = "Result/btn_nextlevel.png";
constexpr char ADD_PICTURE[] = "Result/sml_ojisan_add.png";
constexpr char FIGURE_PICTURE[] = "Game/chara_00_02.png";
constexpr char FLASH_PATTERN[] = "Result/flash_%02d.png";

// When the way on takes its first press: the buttons have landed and the count is over.
constexpr float RETRY_READY_SECONDS = 1.6f;
constexpr float NEXT_READY_SECONDS = 2.0f;
// The add button's: the buttons have landed.
constexpr float ADD_READY_SECONDS = 1.0f;


constexpr float LOADING_FADE = 0;

// The small-ojisan figures of the success panel fill up in about this time.
constexpr double REWARD_FILL_SECONDS = 0.4;

void playEffect(SoundEffectIndex index) { AudioManager::getInstance()->playSfx(SOUND_EFFECT[index]); }

// Every way off a panel first silences the jingle, then clicks.
void leaveTo(engine::Scene* scene, float fadeSeconds) {
    // Stopping comes first, since the other way round it would cut off the click as well. A null
    // scene leaves the player on the panel.
    AudioManager::getInstance()->stopSfx();
    playEffect(EFFECT_BUTTON);
    if (scene) replaceSceneWithFade(scene, fadeSeconds);
}

void share(const char* descriptionKey, const std::string& image) {
    playEffect(EFFECT_BUTTON);
    shareGame(descriptionKey, image);
}

}  // namespace

ResultPanels::ResultPanels(engine::Layer& scene, engine::Node& gameLayer, engine::Node& hudNode)
    : scene(scene), gameLayer(gameLayer), hudNode(hudNode) {}

// Reads the current character for the failure picture, so the character must be settled before
// this is called. A picture added to either setup belongs in this list too.
std::vector<std::string> ResultPanels::picturesToPreload() {
    std::vector<std::string> pictures{FAIL_TITLE_PICTURE,
                                      pictureName(FAIL_IMAGE_PATTERN, Game::getInstance()->currentCharacter),
                                      RETRY_PICTURE, MENU_PICTURE, STAGE_SELECT_PICTURE, SHARE_PICTURE,
                                      SUCCESS_TITLE_PICTURE, POINT_ICON_PICTURE, POINT_DIGITS_PICTURE,
                                      NEXT_PICTURE, ADD_PICTURE, FIGURE_PICTURE};
    for (int frame = 1; frame <= FLASH_FRAMES; ++frame) pictures.push_back(pictureName(FLASH_PATTERN, frame));
    return pictures;
}

// Everything is first placed where it will come to rest, then moved to its starting pose at the
// end, so the offsets between the parts are worked out from final positions.
void ResultPanels::setupFailNode() {
    const Vec2 center = Game::SCREEN_CENTER;
    const Vec2 size = Game::SCREEN_SIZE;
    failNode = engine::Node::create();
    scene.addChild(failNode, PANEL_Z);
    failNode->setVisible(false);

    failTitleSprite = addPicture(failNode, FAIL_TITLE_PICTURE, {center.x - 160, size.y - 100}, TITLE_Z);
    const std::string image = pictureName(FAIL_IMAGE_PATTERN, Game::getInstance()->currentCharacter);
    failImageSprite = addPicture(failNode, image, {center.x, size.y - 410}, FAIL_IMAGE_Z);

    failButtonNode = engine::Node::create();
    failNode->addChild(failButtonNode, BUTTON_NODE_Z);
    // The buttons take scene coordinates from the picture. That works because their holder ends
    // its rise at (0, 0).
    const Vec2 at = failImageSprite->getPosition();
    // The leading :: picks the free function; the class has a member called addButton that would
    // hide it.
    engine::Button* retry = ::addButton(failButtonNode, RETRY_PICTURE, at + Vec2(0, -55), BUTTON_Z,
                                        retryBtnCallback);
    OnwardButtons::offer(retry, RETRY_READY_SECONDS);
    BackButtons::offer(::addButton(failButtonNode, MENU_PICTURE, at + Vec2(-70, -165), BUTTON_Z, homeBtnCallback));
    ::addButton(failButtonNode, STAGE_SELECT_PICTURE, at + Vec2(55, -165), BUTTON_Z,
                stageSelectBtnCallback);
    ::addButton(failButtonNode, SHARE_PICTURE, at + Vec2(215, -155), BUTTON_Z, loseShareBtnCallback);

    failTitleSprite->setPositionY(failTitleSprite->getPositionY() + FAIL_TITLE_RISE);
    failImageSprite->setOpacity(0);
    failButtonNode->setPosition(BUTTONS_START);
}

// Meant to run once for each setup: the title's swing is a relative move, so a second run would
// lower it another 250.
void ResultPanels::showFailNode() {
    playEffect(EFFECT_STAGE_FAILED);
    gameLayer.setVisible(false);
    hudNode.setVisible(false);
    // Swings down into place.
    failTitleSprite->runAction(engine::BezierBy::create(1.0f, {{-60, -80}, {60, -160}, {0, -FAIL_TITLE_RISE}}));
    failNode->setVisible(true);
    failImageSprite->runAction(engine::FadeIn::create(1.0f));
    // A wait of 0.7 s and a rise of 0.8 s land the buttons at 1.5 s, just before the 1.6 s of
    // RETRY_READY_SECONDS. Change them together.
    failButtonNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7f), engine::EaseBackOut::create(engine::MoveTo::create(0.8f, Vec2(0, 0)))));
    showResultBanners(scene);
}

// Unlike the failure panel, this one is never made invisible. Until showSuccessNode runs, its
// parts are hidden by zero scale, zero opacity or a place 750 below their own.
void ResultPanels::setupSuccessNode() {
    const Game& game = *Game::getInstance();
    const Vec2 center = Game::SCREEN_CENTER;
    const Vec2 size = Game::SCREEN_SIZE;
    successNode = engine::Node::create();
    scene.addChild(successNode, PANEL_Z);
    // Above the panel, so the counter stays readable over what the panel shows.
    pointNode = engine::Node::create();
    scene.addChild(pointNode, POINT_NODE_Z);

    successTitleSprite = addPicture(successNode, SUCCESS_TITLE_PICTURE, {center.x - 160, size.y - 80}, TITLE_Z);
    smallOjisanSprite = addPicture(pointNode, POINT_ICON_PICTURE,
                                   successTitleSprite->getPosition() + Vec2(80, -125), TITLE_Z);
    pointLabel = engine::CharMapLabel::create("16", POINT_DIGITS_PICTURE, 36, 67, '0');
    if (pointLabel) {
        // Takes the total as it stands at setup; points granted later show only through
        // showAddedPoints.
        pointLabel->setString(std::to_string(game.ojisanPoint));
        // Anchored at the right edge, the number grows to the left as it gains digits and keeps
        // its gap of 15 to the icon.
        pointLabel->setAnchorPoint(Vec2(1, 0.5f));
        const float iconHalfWidth = smallOjisanSprite->getContentSize().width / 2;
        pointLabel->setPosition(smallOjisanSprite->getPosition() + Vec2(-iconHalfWidth - 15, 0));
        pointNode->addChild(pointLabel, TITLE_Z);
    }

    flashSprite = addPicture(&scene, pictureName(FLASH_PATTERN, 1), {center.x, size.y - 240}, FLASH_Z);
    flashSprite->setVisible(false);
    engine::Animation* flash = engine::Animation::create();
    for (int frame = 1; frame <= FLASH_FRAMES; ++frame)
        flash->addSpriteFrameWithFile(pictureName(FLASH_PATTERN, frame));
    flash->setDelayPerUnit(FLASH_FRAME_SECONDS);
    // The action is made now but run later, so a member holds on to it until showSuccessNode needs
    // it.
    flashAnimate = engine::Animate::create(flash);

    successButtonNode = engine::Node::create();
    successNode->addChild(successButtonNode, BUTTON_NODE_Z);
    const Vec2 next = flashSprite->getPosition() + Vec2(0, -235);
    // Drops pointers kept by an earlier setup, which would otherwise stay in the list beside the
    // new ones.
    successButtons.clear();
    // Leaves a missing button out of the list but still returns the null, so
    // setSuccessButtonsTouchEnabled can go through the list without testing.
    const auto keep = [this](engine::Button* button) {
        if (button) successButtons.push_back(button);
        return button;
    };
    engine::Button* nextButton = keep(::addButton(successButtonNode, NEXT_PICTURE, next, BUTTON_Z,
                                                  nextStageBtnCallback));
    OnwardButtons::offer(nextButton, NEXT_READY_SECONDS);
    BackButtons::offer(
        keep(::addButton(successButtonNode, MENU_PICTURE, next + Vec2(-260, -15), BUTTON_Z, homeBtnCallback)));
    keep(::addButton(successButtonNode, SHARE_PICTURE, next + Vec2(240, -15), BUTTON_Z,
                     winShareBtnCallback));
    addButton = keep(::addButton(successButtonNode, ADD_PICTURE, next + Vec2(0, -95), BUTTON_Z,
                                 [this](engine::Widget* sender) {
                                     // Looked up at the press, not at setup, so the callback may
                                     // be set or replaced afterwards; while it is empty the press
                                     // does nothing.
                                     if (addButtonCallback) addButtonCallback(sender);
                                 }));
    VideoOffers::offer(addButton, VideoOffers::Step::ADD, ADD_READY_SECONDS);
    const bool resultTutorial = game.currentStage == 1 && !game.resultTutorDone;

    // The result tutorial frees the buttons when it ends.
    if (resultTutorial) setSuccessButtonsTouchEnabled(false);

    successTitleSprite->setScale(0);
    successTitleSprite->setOpacity(0);
    smallOjisanSprite->setOpacity(0);
    if (pointLabel) pointLabel->setScale(0);
    successButtonNode->setPosition(BUTTONS_START);

    rewardTarget = std::min(game.ojisanPoint, MAX_REWARD_FIGURES);
}

void ResultPanels::showSuccessNode() {
    playEffect(EFFECT_STAGE_CLEARED);
    gameLayer.setVisible(false);
    hudNode.setVisible(false);

    engine::Sprite* title = successTitleSprite;
    // Read before the action moves the title: the title jumps 160 below this place and rises back
    // to it in 0.4 s while it fades in and grows.
    const Vec2 place = title->getPosition();
    title->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::CallFunc::create([title, place] {
                                     title->setPosition(place - Vec2(0, SUCCESS_TITLE_DROP));
                                 }),
                                 engine::MoveTo::create(0.4f, place)),
        engine::FadeIn::create(0.5f), engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1))));
    successButtonNode->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.6f, Vec2(0, 0))));
    flashSprite->runAction(engine::Sequence::create(engine::Show::create(), flashAnimate.get(), engine::Hide::create()));
    // The flag goes up after 0.6 s, just as the icon starts to fade in. Until then
    // addRewardSprites returns at once.
    smallOjisanSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                          engine::CallFunc::create([this] { isAddingReward = true; }),
                                                          engine::FadeIn::create(0.4f)));
    runOn(pointLabel, engine::Sequence::create(engine::DelayTime::create(0.6f),
                                               engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1))));
    showResultBanners(scene);
}

// One step of the filling, given the time since the last step. It returns true once, on the call
// that completes the row, and clears the flag so that later calls do nothing.
bool ResultPanels::addRewardSprites(float dt) {
    if (!isAddingReward) return false;
    const int present = static_cast<int>(rewardSprites.size());
    // With a target of 50 and a step of 1/60 s this gives 2.08, cut to 2, so the row takes 25
    // steps or about 0.42 s. A target of 10 gives 0.42, cut to 0, which the next line raises to 1
    // so that the filling cannot stall.
    int n = static_cast<int>(std::trunc(rewardTarget / REWARD_FILL_SECONDS * double(dt)));
    if (n <= 0) n = 1;
    // Keeps a long frame from overshooting: with 45 of 50 present and a step of 12, only 5 are
    // added. A target of 0 adds none and counts as complete at once.
    if (present + n > rewardTarget) n = rewardTarget - present;
    for (int i = 0; i < n; ++i) addRewardFigure(successNode);
    if (static_cast<int>(rewardSprites.size()) != rewardTarget) return false;
    isAddingReward = false;
    return true;
}

void ResultPanels::addRewardFigure(engine::Node* parent) {
    // The number of figures so far sets the place, so both callers continue the same row. Figure 0
    // stands 265 left of the centre and figure 10 at 205 left; each is drawn over the one before.
    const int index = static_cast<int>(rewardSprites.size());
    engine::Sprite* figure = pictureOrBlank(FIGURE_PICTURE);
    figure->setPosition(Game::SCREEN_CENTER.x - 265 + 6 * index, smallOjisanSprite->getPositionY() - 130);
    figure->setScale(0.27f);
    parent->addChild(figure, FIGURE_Z + index);
    rewardSprites.push_back(figure);
}

void ResultPanels::showAddedPoints(int count) {
    // The node exists only after setupSuccessNode; before that the call does nothing at all.
    if (!pointNode) return;
    const int room = MAX_REWARD_FIGURES - static_cast<int>(rewardSprites.size());
    // The clamp turns a negative count into 0 and stops at the room left in the row. Only the
    // figures are limited; the label below shows the full total, which must already include the
    // new points.
    for (int i = 0; i < std::clamp(count, 0, room); ++i) addRewardFigure(pointNode);
    if (pointLabel) {
        pointLabel->setString(std::to_string(Game::getInstance()->ojisanPoint));
        pointLabel->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1)));
    }
    // Also ends the wait after the rate dialog, which leaves these buttons without touch when the
    // store page was opened.
    setSuccessButtonsTouchEnabled(true);
}

void ResultPanels::setSuccessButtonsTouchEnabled(bool enabled) {
    for (engine::Button* button : successButtons) button->setTouchEnabled(enabled);
}

void ResultPanels::setAddButtonCallback(std::function<void(engine::Widget*)> callback) {
    addButtonCallback = std::move(callback);
}

void ResultPanels::showAddButton(bool shown) { showIf(addButton, shown); }

// The new scene is built as an argument, so it exists before leaveTo stops the jingle.
void ResultPanels::homeBtnCallback(engine::Widget*) { leaveTo(TitleScene::scene(), MENU_FADE_SECONDS); }

void ResultPanels::retryBtnCallback(engine::Widget*) { leaveTo(LoadingScene::scene(), LOADING_FADE); }

void ResultPanels::stageSelectBtnCallback(engine::Widget*) { leaveTo(StageSelectScene::scene(), MENU_FADE_SECONDS); }

// After the last stage the way on is the title; the stage number is not saved, only raised.
void ResultPanels::nextStageBtnCallback(engine::Widget*) {
    Game& game = *Game::getInstance();
    if (game.currentStage == StageFactory::STAGE_COUNT) {
        leaveTo(TitleScene::scene(), MENU_FADE_SECONDS);
        return;
    }
    // Raised before the loading scene is built, so whatever that scene reads while being made
    // already sees the new number. On the last stage the number stays as it is.
    game.currentStage += 1;
    leaveTo(LoadingScene::scene(), LOADING_FADE);
}

// The picture is the screen captured when the catch was confirmed, once it is written.
void ResultPanels::winShareBtnCallback(engine::Widget*) {
    // The click and the share both wait for the file. The lambda captures nothing, so it does not
    // depend on this panel still being there.
    engine::Director::getInstance()->whenCapturesWritten([] {
        share("SHARE_DESC_RESULT", engine::FileUtils::getInstance()->getWritablePath() + CAPTURE_FILE);
    });
}

// A failure has no capture to wait for, so a fixed picture is sent at once.
void ResultPanels::loseShareBtnCallback(engine::Widget*) { share("SHARE_DESC", "share.png"); }
