// Until a tutorial's last step the menu button (game tutorial) or the success buttons (result
// tutorial) take no touch, so a tutorial cannot be left halfway from inside the scene.
#include "scenes/StageTutorials.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/StoredKeys.h"
#include "engine/physics/physics_body.h"
#include "engine/render/label.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "objects/Hair.h"
#include "scenes/ResultPanels.h"
#include "scenes/MenuParts.h"
#include "scenes/ResultParts.h"
#include "scenes/SceneBanners.h"

using engine::Vec2;

namespace {

constexpr int GAME_TUTOR_BG_Z = 3020;
constexpr int GAME_TUTOR_TEXT_Z = 3025;
constexpr int GAME_TUTOR_TAP_Z = 3030;
constexpr int RESULT_TUTOR_BG_Z = 4025;
constexpr int RESULT_TUTOR_TEXT_Z = 4030;

constexpr char RESULT_TUTOR_BG[] = "Tutorial/bg_tx_03.png";
constexpr char TAP_HINT[] = "Tutorial/btn_tap.png";

// The wig drops into view and is held this far below the top edge while the catch is shown.
constexpr float HELD_HAIR_DROP = 100;

// The backdrop of a tutorial's words: hangs from the top edge, transparent until faded in.
engine::Sprite* addTextBackground(engine::Node* parent, const char* file, int z) {
    engine::Sprite* sprite = addPicture(parent, file, {Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y}, z);
    sprite->setAnchorPoint(Vec2(0.5f, 1));
    sprite->setOpacity(0);
    return sprite;
}

// A white caption, transparent; null (logged) without the font.
engine::Label* addCaption(engine::Node* parent, const char* text, float size, Vec2 position, int z,
                          engine::TextHAlignment alignment = engine::TextHAlignment::LEFT) {
    engine::Label* label = engine::Label::createWithTTF(text, GAME_FONT, size, engine::Size(), alignment);
    if (!label) return nullptr;
    label->setPosition(position);
    label->setOpacity(0);
    parent->addChild(label, z);
    return label;
}

// The hint's place is measured from the top edge; on a short screen that can put it partly
// below the bottom one, so it moves in by the least that shows it whole.
engine::Sprite* addTapHint(engine::Node* parent, Vec2 position, int z) {
    engine::Sprite* sprite = addPicture(parent, TAP_HINT, position, z);
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(std::clamp(position.x, size.width / 2, Game::SCREEN_SIZE.x - size.width / 2),
                        std::clamp(position.y, size.height / 2, Game::SCREEN_SIZE.y - size.height / 2));
    sprite->setVisible(false);
    return sprite;
}

// A tutorial page closes: its parts fade out quickly and its tap hint goes at once.
void closePage(std::initializer_list<engine::Node*> parts, engine::Sprite* tapHint) {
    for (engine::Node* part : parts) fadeOut(part, 0.2f);
    tapHint->setVisible(false);
}

// Swings outwards by dx and back, for ever.
engine::Sprite* addArrow(engine::Node* parent, Vec2 position, float dx, bool mirrored) {
    engine::Sprite* arrow = addPicture(parent, "Tutorial/arrow.png", position, GAME_TUTOR_TEXT_Z);
    arrow->setFlippedX(mirrored);
    arrow->setOpacity(0);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.3f, {dx, 0}), engine::MoveBy::create(0.3f, {-dx, 0}))));
    return arrow;
}

}  // namespace

StageTutorials::StageTutorials(engine::Layer& scene, Hair* hair, engine::Button* menuButton,
                               ResultPanels& panels, std::function<void()> startPlay)
    : scene(scene), hair(hair), menuButton(menuButton), panels(panels), startPlay(std::move(startPlay)) {}

void StageTutorials::holdFallingHair() {
    const float heldY = Game::SCREEN_SIZE.y - HELD_HAIR_DROP;
    if (gameTutorStep != 3 || hair->getPositionY() >= heldY) return;
    hair->getPhysicsBody()->setDynamic(false);
    hair->setPositionY(heldY);
    nextGameTutorial();
}

void StageTutorials::gameTutorialTapped() {
    if (gameTutorStep == 2 || gameTutorStep == 5) nextGameTutorial();
}

void StageTutorials::resultTutorialTapped() {
    if (!Game::getInstance()->resultTutorDone && resultTutorStep == 2) nextResultTutorial();
}

void StageTutorials::prepareGameTutorial() {
    const Vec2 center = Game::SCREEN_CENTER;
    const Vec2 size = Game::SCREEN_SIZE;
    tutorBg1Sprite = addTextBackground(&scene, "Tutorial/bg_tx_01.png", GAME_TUTOR_BG_Z);
    tutorBg2Sprite = addTextBackground(&scene, "Tutorial/bg_tx_02.png", GAME_TUTOR_BG_Z);
    tutorLeftArrowSprite = addArrow(&scene, {center.x - 210, size.y - 800}, -30, false);
    tutorRightArrowSprite = addArrow(&scene, {center.x + 210, size.y - 800}, 30, true);
    tutorMoveLabel = addCaption(&scene, "おじさんを左右に動かして", 30, {center.x, size.y - 460}, GAME_TUTOR_TEXT_Z);
    tutorWigLabel = addCaption(&scene, "カツラを", 30, {center.x, size.y - 190}, GAME_TUTOR_TEXT_Z);
    tutorCatchLabel = addCaption(&scene, "うけとめて！", 30, {center.x - 10, size.y - 500}, GAME_TUTOR_TEXT_Z);
    tutorTapSprite = addTapHint(&scene, {center.x + 220, size.y - 990}, GAME_TUTOR_TAP_Z);
    nextGameTutorial();
}

void StageTutorials::nextGameTutorial() {
    gameTutorStep += 1;
    switch (gameTutorStep) {
    case 1:
        fadeIn(tutorBg1Sprite, 1.0f);
        fadeIn(tutorLeftArrowSprite, 1.0f);
        fadeIn(tutorRightArrowSprite, 1.0f);
        runOn(tutorMoveLabel, engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f)));
        showTapHintAfter(tutorTapSprite, 2.0f);
        scene.runAction(callAfter(3.0f, [this] { nextGameTutorial(); }));
        break;
    case 3:
        closePage({tutorBg1Sprite, tutorLeftArrowSprite, tutorRightArrowSprite, tutorMoveLabel}, tutorTapSprite);
        hair->setVisible(true);
        hair->getPhysicsBody()->setGravityEnable(true);
        break;
    case 4:
        fadeIn(tutorBg2Sprite, 1.0f);
        fadeIn(tutorCatchLabel, 1.0f);
        fadeIn(tutorWigLabel, 1.0f);
        showTapHintAfter(tutorTapSprite, 1.5f);
        scene.runAction(callAfter(2.5f, [this] { nextGameTutorial(); }));
        break;
    case 6:
        closePage({tutorBg2Sprite, tutorCatchLabel, tutorWigLabel}, tutorTapSprite);
        scene.runAction(callAfter(0.2f, [this] { nextGameTutorial(); }));
        break;
    case 7: {
        engine::PhysicsBody* body = hair->getPhysicsBody();
        body->setDynamic(true);
        body->setGravityEnable(true);
        setTouch(menuButton, true);
        Game::getInstance()->gameTutorDone = true;
        DataManager::getInstance()->saveData(GAME_TUTOR_KEY, true, true);
        startPlay();
        break;
    }
    default:  // 2 and 5 wait for a tap
        break;
    }
}

// The hidden tap hint appears after a delay and flashes from then on, asking for the tap that
// moves the tutorial on.
void StageTutorials::showTapHintAfter(engine::Sprite* hint, float seconds) {
    hint->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Show::create(),
                                             engine::CallFunc::create([this, hint] { tapFlash(hint); })));
}

void StageTutorials::tapFlash(engine::Sprite* sprite) {
    sprite->stopAllActions();
    sprite->setOpacity(0);
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(0.3f), engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f))));
}

std::vector<std::string> StageTutorials::resultTutorialPicturesToPreload() { return {RESULT_TUTOR_BG, TAP_HINT}; }

void StageTutorials::prepareResultTutorial() {
    const Vec2 center = Game::SCREEN_CENTER;
    const Vec2 size = Game::SCREEN_SIZE;
    resultTutorBgSprite = addTextBackground(&scene, RESULT_TUTOR_BG, RESULT_TUTOR_BG_Z);
    resultTutorLabel = addCaption(&scene,
                                  "ステージをクリアして、\nちっさいおじさんを集めると、\n新しいおじさんでプレイできるよ",
                                  26, {center.x, size.y - 110}, RESULT_TUTOR_TEXT_Z, engine::TextHAlignment::CENTER);
    resultTutorTapSprite = addTapHint(&scene, {center.x + 210, size.y - 610}, RESULT_TUTOR_TEXT_Z);
    scene.runAction(callAfter(1.5f, [this] { nextResultTutorial(); }));
}

void StageTutorials::nextResultTutorial() {
    resultTutorStep += 1;
    switch (resultTutorStep) {
    case 1:
        if (isJapaneseDevice()) AdsManager::getInstance()->hideBanner();
        AdsManager::getInstance()->hideWebViewAds(0);
        fadeIn(resultTutorBgSprite, 1.0f);
        fadeIn(resultTutorLabel, 1.0f);
        showTapHintAfter(resultTutorTapSprite, 2.0f);
        scene.runAction(callAfter(3.0f, [this] { nextResultTutorial(); }));
        break;
    case 3:
        closePage({resultTutorBgSprite, resultTutorLabel}, resultTutorTapSprite);
        scene.runAction(callAfter(0.2f, [this] { nextResultTutorial(); }));
        break;
    case 4:
        panels.setSuccessButtonsTouchEnabled(true);
        showResultBanners(scene);
        Game::getInstance()->resultTutorDone = true;
        DataManager::getInstance()->saveData(RESULT_TUTOR_KEY, true, true);
        break;
    default:  // 2 waits for a tap
        break;
    }
}
