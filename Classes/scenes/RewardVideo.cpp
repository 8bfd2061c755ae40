/*
 * Drives a dialog from the add button's press to the credited point. A press builds the dialog if
 * there is none and opens it, which takes touch from the success panel's buttons; closing it gives
 * touch back. The platform then reports started, reward and closed: reward merely sets a flag, and
 * closed reads that flag to choose between offering the video again and crediting the point. The
 * reward event therefore has to arrive before the closed one to count.
 */
#include "scenes/RewardVideo.h"

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/VideoOffers.h"
#include "app/Game.h"
#include "app/GameContent.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/render/label.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "scenes/MenuParts.h"
#include "scenes/ResultPanels.h"
#include "scenes/ResultParts.h"
#include "scenes/SceneBanners.h"
#include "scenes/StageRewards.h"

namespace {

using engine::Vec2;

// Below the unlock notice's 10100 in StageRewards, so a notice is drawn over this dialog.
constexpr int VIDEO_NODE_Z = 10000;
// This and BUTTON_Z order children inside the dialog, whose background is at 0; they don't compete
// with the scene's own layers.
constexpr int PICTURE_Z = 2000;
constexpr int BUTTON_Z = 3000;
constexpr float OPEN_SECONDS = 0.2f;
constexpr float REWARD_DELAY_SECONDS = 1.0f;
// VIDEO_TEXT names this number to the player, so the two have to change together.
constexpr int VIDEO_REWARD_POINTS = 1;
constexpr char VIDEO_TEXT[] = "短い動画広告を再生して、\n1ちっさいおじさんを増や\nします";

void playButtonSound() { AudioManager::getInstance()->playSfx(SOUND_EFFECT[1]); }

void journalVideo(const char* action) { engine::Journal::write("ad", {{"kind", "video"}, {"action", action}}); }

}  // namespace

RewardVideo::RewardVideo(engine::Layer& scene, ResultPanels& panels, StageRewards& rewards)
    : scene(scene), panels(panels), rewards(rewards) {}

void RewardVideo::addBtnCallback(engine::Widget*) {
    playButtonSound();
    setupVideoNode();
    showVideoNode();
}

void RewardVideo::setupVideoNode() {
    // Later presses reuse the first dialog, so its nodes and handlers are not added twice. The
    // handlers capture this object, which must outlive the dialog's buttons.
    if (videoNode) return;
    videoNode = engine::Node::create();
    videoNode->setPosition(Game::SCREEN_CENTER);
    videoNode->setScale(0);
    videoNode->setVisible(false);
    scene.addChild(videoNode, VIDEO_NODE_Z);
    engine::Sprite* background = addPicture(videoNode, "Game/dialog.png", {0, 0}, 0);
    addPicture(videoNode, "Result/admovie_img.png", {-200, 0}, PICTURE_Z);
    // Without the font there is no label, and the dialog opens with its pictures and buttons
    // alone.
    if (engine::Label* body = engine::Label::createWithTTF(VIDEO_TEXT, GAME_FONT, 25)) {
        body->setTextColor({0, 0, 0, 255});
        body->setAnchorPoint({0, 1});
        body->setLineSpacing(-2);
        body->setPosition(-80, 100);
        videoNode->addChild(body, PICTURE_Z);
    }
    playButton = addButton(videoNode, "Result/btn_admovie_match.png", {80, -75}, BUTTON_Z,
                           [this](engine::Widget* sender) { playVideoBtnCallback(sender); });
    // Measured from the background's height: a picture 400 high gives y = -200 + 10 = -190.
    closeButton = addButton(videoNode, "Result/btn_close.png", {0, -background->getContentSize().height / 2 + 10},
                            BUTTON_Z, [this](engine::Widget* sender) { cancelVideoBtnCallback(sender); });
}

void RewardVideo::showVideoNode() {
    panels.setSuccessButtonsTouchEnabled(false);
    videoNode->setVisible(true);
    // The first opening grows from the scale of 0 set in setupVideoNode; hiding leaves the scale
    // alone.
    videoNode->runAction(engine::ScaleTo::create(OPEN_SECONDS, 1));
    if (isJapaneseDevice()) AdsManager::getInstance()->hideBanner();
    VideoOffers::offer(playButton, VideoOffers::Step::PLAY, OPEN_SECONDS);
    VideoOffers::offer(closeButton, VideoOffers::Step::CLOSE, OPEN_SECONDS);
}

void RewardVideo::playVideoBtnCallback(engine::Widget*) {
    playButtonSound();
    AdsManager::getInstance()->showVideoAdfurikun();
    // The video takes the player away from the game for a while.
    AdsManager::getInstance()->showGoodAdNextTime(false);
}

void RewardVideo::cancelVideoBtnCallback(engine::Widget*) {
    playButtonSound();
    hideVideoNode(true);
}

// Pass false while a video or its reward is still to come, so that the success buttons stay off
// until that is settled.
void RewardVideo::hideVideoNode(bool enableButtons) {
    engine::log("Hide Video Node");
    if (videoNode) videoNode->setVisible(false);
    engine::log("Hide Video Node");
    if (enableButtons) panels.setSuccessButtonsTouchEnabled(true);
    if (isJapaneseDevice()) AdsManager::getInstance()->showBanner(resultBannerName());
}

void RewardVideo::adsVideoStarted() {
    engine::log("Ads Video Started.");
    journalVideo("started");
    AudioManager::getInstance()->stopAll();
    panels.showAddButton(false);
    hideVideoNode(false);
    // Has to follow hideVideoNode, which on a Japanese device has just brought the result banner
    // back.
    AdsManager::getInstance()->hideBanner();
}

void RewardVideo::adsVideoReward() {
    engine::log("Ads Video Completed.");
    journalVideo("reward");
    isVideoRewarded = true;
}

void RewardVideo::adsVideoClosed() {
    engine::log("Ads Video Closed.");
    journalVideo("closed");
    const Game& game = *Game::getInstance();
    AudioManager::getInstance()->playBgm(SOUND_BGM[game.currentCharacter]);
    if (!isVideoRewarded) {
        panels.showAddButton(true);
        hideVideoNode(true);
        AdsManager::getInstance()->showBanner(resultBannerName());
        return;
    }
    // The success buttons stay off through the delay; addReward turns them on again by way of
    // showAddedPoints.
    panels.showAddButton(false);
    hideVideoNode(false);
    AdsManager::getInstance()->showBanner(resultBannerName());
    scene.runAction(callAfter(REWARD_DELAY_SECONDS, [this] { rewards.addReward(VIDEO_REWARD_POINTS); }));
}
