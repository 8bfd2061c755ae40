/*
 * Builds the home screen in init: the menu buttons, the strip of character pages and the intro
 * picture, each hidden or shrunk to nothing at first. Once the transition into the scene ends,
 * timed actions bring them in. Swipes and arrow taps both lead to settleOnPage, which makes the
 * page at rest the current one and refreshes arrows, buttons and music from it. The buttons that
 * leave for another scene first store the chosen character, because the next scene is created
 * right after.
 */
#include "scenes/TitleScene.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/NodeFactory.h"
#include "GameEngine/OnwardButtons.h"
#include "app/Game.h"
#include "app/StoredKeys.h"
#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/action/ease.h"
#include "engine/render/label.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "scenes/CollectionScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBanners.h"
#include "scenes/StageSelectScene.h"

namespace {

// A page's index in the strip is also the character's index, in the unlock flags, the pictures and
// the music alike.
constexpr int PAGE_COUNT = OJISAN_CHARACTER_COUNT;
constexpr float PAGE_HEIGHT = 280;
constexpr float ARROW_INSET = 70;
// Offset of the whole menu node before its entrance. The highest button, at 550 on a tall screen,
// then sits at -150, under the bottom edge.
constexpr float MENU_HIDDEN_Y = -700;
// Seconds after the entrance starts when the strip is shown and every control reacts.
constexpr float ENTRANCE_SECONDS = 0.9f;

constexpr const char* START_PICTURE = "Title/btn_start.png";
constexpr const char* CONTINUE_PICTURE = "Title/btn_continue.png";
constexpr const char* LEVEL_SELECT_PICTURE = "Title/btn_levelselect.png";
constexpr const char* COLLECTION_PICTURE = "Title/btn_colection.png";
constexpr const char* SHARE_PICTURE = "Title/btn_share.png";
constexpr const char* RANKING_PICTURE = "Title/btn_ranking.png";
constexpr const char* ARROW_PICTURE = "Title/btn_arrow.png";
constexpr const char* CHARACTER_PATTERN = "Title/top_chara_%02d.png";
constexpr const char* LOCKED_CHARACTER_PATTERN = "Title/top_chara_%02d_notplay.png";
constexpr std::array<const char*, 4> FLASH_PICTURES = {"Result/flash_01.png", "Result/flash_02.png",
                                                       "Result/flash_03.png", "Result/flash_04.png"};

bool isUnlocked(int character) { return Game::getInstance()->charUnlocked[character]; }

// A record below 1 means no stage has been cleared, so there is nothing to continue yet.
const char* startPicture() { return Game::getInstance()->stageClearRecord < 1 ? START_PICTURE : CONTINUE_PICTURE; }

std::string pagePicture(int character) {
    return pictureName(isUnlocked(character) ? CHARACTER_PATTERN : LOCKED_CHARACTER_PATTERN, character);
}

}  // namespace

engine::Scene* TitleScene::scene() { return sceneWithLayer<TitleScene>(); }

TitleScene* TitleScene::create() { return createLayer<TitleScene>(); }

// The list follows the progress at the time of the call, through the same helpers that the setup
// methods use. Call it once the game state is loaded; progress made afterwards can make the scene
// ask for a picture that was not read ahead.
void TitleScene::readPicturesAhead() {
    std::vector<std::string> pictures{startPicture(), LEVEL_SELECT_PICTURE, COLLECTION_PICTURE, SHARE_PICTURE,
                                      RANKING_PICTURE};
    for (int i = 0; i < PAGE_COUNT; ++i) pictures.push_back(pagePicture(i));
    pictures.push_back(ARROW_PICTURE);
    // The intro sprite uses the unlocked picture whatever the unlock flag says, so it is requested
    // separately from the pages.
    pictures.push_back(pictureName(CHARACTER_PATTERN, Game::getInstance()->currentCharacter));
    pictures.insert(pictures.end(), FLASH_PICTURES.begin(), FLASH_PICTURES.end());
    engine::TextureCache::getInstance()->readInBackground(pictures);
}

bool TitleScene::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    addMenuBackground(this);
    setupMenuNode();
    setupPageView();
    setupCharacterHighlight();
    // Needs the buttons, the arrows, the flash and currentPage, so it runs after all three setup
    // methods.
    updateButton();
    // updateButton shows the flash on an unlocked page; it is hidden again here so that the
    // entrance can reveal it at its own time.
    showIf(charaFlashSprite, false);
    showIf(selectLabel, false);
    return true;
}

// Buttons are placed in screen coordinates inside a node whose resting position is (0, 0), so
// moving that one node slides the whole menu.
void TitleScene::setupMenuNode() {
    const float cx = Game::SCREEN_CENTER.x;
    const bool tall = Game::isTallScreenSize();
    menuNode = engine::Node::create();
    addChild(menuNode, 3000);

    startButton = addButton(menuNode, startPicture(), {cx, tall ? 550.0f : 500.0f}, 2000,
                            [this](engine::Widget* sender) { continueBtnCallback(sender); });
    stageSelectButton =
        addButton(menuNode, LEVEL_SELECT_PICTURE, {cx, tall ? 425.0f : 390.0f}, 2000,
                  [this](engine::Widget* sender) { stageSelectBtnCallback(sender); });
    collectionButton =
        addButton(menuNode, COLLECTION_PICTURE, {cx, tall ? 300.0f : 280.0f}, 2000,
                  [this](engine::Widget* sender) { collectionBtnCallback(sender); });
    addButton(menuNode, SHARE_PICTURE, {cx - 85, 170}, 2000,
              [this](engine::Widget* sender) { shareBtnCallback(sender); });
    addButton(menuNode, RANKING_PICTURE, {cx + 85, 170}, 2000,
              [this](engine::Widget* sender) { rankingBtnCallback(sender); });

    menuNode->setVisible(false);
    menuNode->setPosition(0, MENU_HIDDEN_Y);
}

// Builds the strip, opens it on the chosen character and adds the arrows at its height. The
// strip's centre lies a margin plus half a page below the top edge: 140 + 140 = 280 on a tall
// screen, 40 + 140 = 180 otherwise.
void TitleScene::setupPageView() {
    Game* game = Game::getInstance();
    const engine::Vec2 size = Game::SCREEN_SIZE;
    const float margin = Game::isTallScreenSize() ? 140 : 40;
    const engine::Vec2 stripPosition(Game::SCREEN_CENTER.x, size.y - margin - PAGE_HEIGHT / 2);

    pageNode = engine::Node::create();
    addChild(pageNode, 3000);
    pageView = engine::PageView::create();
    pageView->setContentSize(engine::Size(size.x, PAGE_HEIGHT));
    pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageView->setPosition(stripPosition);
    for (int i = 0; i < PAGE_COUNT; ++i) {
        engine::VBox* page = engine::VBox::create(engine::Size(size.x, PAGE_HEIGHT));
        // A picture that fails to load leaves an empty page, which is still added so that later
        // pages keep their character's index.
        if (engine::Sprite* chara = engine::Sprite::create(pagePicture(i))) {
            chara->setPosition(size.x / 2, PAGE_HEIGHT / 2);
            page->addChild(chara);
        }
        pageView->addPage(page);
    }
    pageView->addPageEventListener(
        [this](engine::PageView* sender, engine::PageView::EventType event) {
            pageViewCallback(sender, event);
        });
    pageView->addEventListener(
        [this](engine::ScrollView* sender, engine::ScrollView::EventType event) {
            pageViewScrollingCallback(sender, event);
        });

    // Set directly, since updateButton reads currentPage before any page event has arrived.
    currentPage = game->currentCharacter;
    pageView->setCurrentPageIndex(currentPage);
    // Counts this character's music as already playing, so the first updateButton does not start
    // it again.
    bgmCharacter = currentPage;
    // The flag is a one-time request: it starts the music on this entry and is cleared, so a later
    // entry leaves the running music alone unless it is set again.
    if (game->isTitleBgmPending) {
        AudioManager::getInstance()->playBgm(SOUND_BGM[bgmCharacter]);
        game->isTitleBgmPending = false;
    }

    pageNode->addChild(pageView, 2000);
    rightArrowButton =
        addButton(pageNode, ARROW_PICTURE, {size.x - ARROW_INSET, stripPosition.y}, 3000,
                  [this](engine::Widget* sender) { rightArrowBtnCallback(sender); });
    leftArrowButton =
        addButton(pageNode, ARROW_PICTURE, {ARROW_INSET, stripPosition.y}, 3000,
                  [this](engine::Widget* sender) { leftArrowBtnCallback(sender); });
    // Both arrows share one picture that points right; a negative scale mirrors it for the left
    // side.
    if (leftArrowButton) leftArrowButton->setScaleX(-1);
    for (engine::Button* arrow : {rightArrowButton, leftArrowButton})
        if (arrow) arrow->runAction(blinkForever());
    // The intro sprite takes the strip's place until the entrance ends.
    pageNode->setVisible(false);
}

// Reads the strip's position, so setupPageView must have run. The intro sprite, at 3100, covers
// the strip's 3000, while the flash and the label, at 2000, stay behind it.
void TitleScene::setupCharacterHighlight() {
    const engine::Vec2 at = pageView->getPosition();
    introCharaSprite = engine::Sprite::create(
        pictureName(CHARACTER_PATTERN, Game::getInstance()->currentCharacter));
    if (introCharaSprite) {
        introCharaSprite->setPosition(at);
        // Starts at nothing; playUiAnimation grows it to full size.
        introCharaSprite->setScale(0);
        addChild(introCharaSprite, 3100);
    }
    charaFlashSprite = engine::Sprite::create(FLASH_PICTURES[0]);
    if (charaFlashSprite) {
        charaFlashSprite->setPosition(at + engine::Vec2(0, 60));
        addChild(charaFlashSprite, 2000);
        charaFlashSprite->runAction(
            loopOfPictures({FLASH_PICTURES[0], FLASH_PICTURES[1], FLASH_PICTURES[2], FLASH_PICTURES[3]}, 0.15f));
    }
    selectLabel = engine::Label::createWithTTF("おじさんを選択してね", GAME_FONT, 28);
    if (selectLabel) {
        selectLabel->setTextColor(engine::Color4B{255, 255, 255, 255});
        selectLabel->enableOutline(engine::Color4B{0, 0, 0, 255}, 3);
        selectLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        selectLabel->setPosition(at + engine::Vec2(0, -170));
        addChild(selectLabel, 2000);
    }
}

void TitleScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AdsManager::getInstance()->showWebViewIcon(this, BOTTOM);
    AdsManager::getInstance()->showDialogAds(true);
    AdsManager::getInstance()->showHouseAds(false);
    hideSceneBanners();
    playUiAnimation();
    // Asked for at 0.9 + 0.1 = 1.0 s, after the menu has stopped moving and the strip has
    // appeared.
    OnwardButtons::offer(startButton, ENTRANCE_SECONDS + 0.1f);
}

// Undoes what entering turned on, before the fade to the next scene, and ends this scene's
// scheduled work.
void TitleScene::onExitTransitionDidStart() {
    AdsManager::getInstance()->hideWebViewIcon();
    AdsManager::getInstance()->showDialogAds(false);
    AdsManager::getInstance()->showHouseAds(false);
    hideSceneBanners();
    unscheduleAllCallbacks();
    Layer::onExitTransitionDidStart();
}

// All the timings start together. The menu slides up for 0.8 s, and the flash and label appear as
// it arrives.
void TitleScene::playUiAnimation() {
    menuNode->setVisible(true);
    menuNode->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(0.8f, engine::Vec2(0, 0))));
    // Waits 0.5 s and grows for 0.4 s, so it hides at 0.9 s, just when the strip with the same
    // character shows. Change these times and ENTRANCE_SECONDS together, or there will be a gap or
    // an overlap.
    if (introCharaSprite)
        introCharaSprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1)), engine::Hide::create()));
    pageNode->runAction(engine::Sequence::create(engine::DelayTime::create(ENTRANCE_SECONDS),
                                                 engine::Show::create()));
    for (engine::Node* node : std::initializer_list<engine::Node*>{charaFlashSprite, selectLabel})
        if (node)
            node->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.8f), engine::Show::create()));
}

// Brings everything that depends on currentPage in line with it. Collection is left out of the
// enabling because it also works on a locked page.
void TitleScene::updateButton() {
    const bool unlocked = isUnlocked(currentPage);
    showIf(leftArrowButton, currentPage > 0);
    showIf(rightArrowButton, currentPage < PAGE_COUNT - 1);
    for (engine::Button* button : {startButton, stageSelectButton})
        if (button) button->setEnabled(unlocked);
    showIf(charaFlashSprite, unlocked);
    // Going from character 0 to a locked page keeps 0's music, and coming back does not restart
    // it; only an unlocked page with another character switches the track.
    if (unlocked && bgmCharacter != currentPage) {
        AudioManager::getInstance()->playBgm(SOUND_BGM[currentPage]);
        bgmCharacter = currentPage;
    }
}

void TitleScene::releaseArrowTouch() {
    setTouch(leftArrowButton, true);
    setTouch(rightArrowButton, true);
    setTouch(collectionButton, true);
    setTouch(pageView, true);
}

void TitleScene::setMenuTouch(bool enabled) {
    setTouch(startButton, enabled);
    setTouch(stageSelectButton, enabled);
    setTouch(collectionButton, enabled);
}

// currentPage is read first because updateButton works from it. updateButton follows setMenuTouch
// so that a locked page has the last word on the start and level select buttons. Running twice for
// one turn does no harm: the second pass finds the music already matching.
void TitleScene::settleOnPage() {
    currentPage = pageView->getCurrentPageIndex();
    setMenuTouch(true);
    updateButton();
    releaseArrowTouch();
}

void TitleScene::pageViewCallback(engine::PageView*, engine::PageView::EventType event) {
    if (event == engine::PageView::EventType::TURNING) settleOnPage();
}

// While the strip moves, currentPage still names the old page, so the menu is off and cannot start
// a game with the wrong character. The end of the scroll settles too, which covers a drag that
// falls back to its old page.
void TitleScene::pageViewScrollingCallback(engine::ScrollView*,
                                           engine::ScrollView::EventType event) {
    switch (event) {
        case engine::ScrollView::EventType::SCROLLING: setMenuTouch(false); break;
        case engine::ScrollView::EventType::AUTOSCROLL_ENDED: settleOnPage(); break;
        default: break;
    }
}

void TitleScene::leftArrowBtnCallback(engine::Widget*) { turnPage(-1); }

void TitleScene::rightArrowBtnCallback(engine::Widget*) { turnPage(+1); }

// Leaves currentPage alone; settleOnPage updates it when the page event comes. The menu is
// switched off only when a turn really began, since otherwise no event might follow to switch it
// on again.
void TitleScene::turnPage(int direction) {
    if (turnPageByArrow(pageView, currentPage, direction, leftArrowButton, rightArrowButton))
        setMenuTouch(false);
}

// Sets both the running game's value and the stored one, so they agree. Callers must pass a
// playable character.
void TitleScene::chooseCharacter(int character) {
    Game::getInstance()->currentCharacter = character;
    DataManager::getInstance()->saveData(CURR_CHARACTER_KEY, character, true);
}

// Character and stage are set before the loading scene is created. A record of 0 gives stage 1, a
// record of 7 gives stage 8.
void TitleScene::continueBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_START]);
    chooseCharacter(currentPage);
    Game* game = Game::getInstance();
    // After the last stage this asks for the one after it; the loading scene plays stage 1 for it.
    game->currentStage = game->stageClearRecord + 1;
    replaceSceneWithFade(LoadingScene::scene(), 0);
}

void TitleScene::stageSelectBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    chooseCharacter(currentPage);
    replaceSceneWithFade(StageSelectScene::scene(), MENU_FADE_SECONDS);
}

// bgmCharacter starts as the chosen character and changes only on unlocked pages. Leaving from
// locked page 2 while character 0's music plays therefore stores 0.
void TitleScene::collectionBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    // Works on a locked page too; the chosen character must stay a playable one.
    chooseCharacter(isUnlocked(currentPage) ? currentPage : bgmCharacter);
    replaceSceneWithFade(CollectionScene::scene(), MENU_FADE_SECONDS);
}

void TitleScene::shareBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    shareGame("SHARE_DESC", "share.png");
}

void TitleScene::rankingBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    Game::getInstance()->showLeaderboard(Configuration::get().leaderboardId.c_str());
}

void TitleScene::update(float dt) { AdsManager::getInstance()->update(dt, this); }
