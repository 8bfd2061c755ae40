/*
 * Builds the shared pieces of the menu screens as free functions that keep no state between calls.
 * The button helpers return null when a picture cannot be loaded, and the touch and visibility
 * switches accept that null, so a screen can pass a result on without testing it. Page turning,
 * scene changes and sharing act through the audio, director, platform and ad singletons.
 */
#include "scenes/MenuParts.h"

#include <cstdio>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/BackButtons.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/LocalizedString.h"
#include "app/Game.h"
#include "engine/action/action_interval.h"
#include "engine/action/animate.h"
#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"

std::string pictureName(const char* pattern, int number) {
    // The pattern must take exactly one int: "Result/flash_%02d.png" with 1 gives
    // "Result/flash_01.png". A name longer than 127 characters is cut off rather than written past
    // the buffer.
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

void addMenuBackground(engine::Node* layer) {
    engine::Sprite* background = engine::Sprite::create("Title/bg.png");
    if (!background) return;
    background->setPosition(Game::SCREEN_CENTER);
    background->setScale(Game::SCREEN_SIZE.x, Game::SCREEN_SIZE.y);
    layer->addChild(background, 0);
}

engine::Button* addButton(engine::Node* parent, const std::string& image, engine::Vec2 position,
                          int z, engine::Widget::ClickCallback callback) {
    engine::Button* button = engine::Button::create(image);
    if (!button) return nullptr;
    button->setPosition(position);
    button->addClickEventListener(std::move(callback));
    parent->addChild(button, z);
    return button;
}

void setTouch(engine::Widget* widget, bool enabled) {
    if (widget) widget->setTouchEnabled(enabled);
}

void showIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

engine::Button* addMenuButton(engine::Node* layer, engine::Widget::ClickCallback callback) {
    engine::Button* button = addButton(layer, "Game/btn_menu_s.png",
                                       {Game::SCREEN_CENTER.x + 260, Game::SCREEN_SIZE.y - 60}, 3000,
                                       std::move(callback));
    BackButtons::offer(button);
    return button;
}

engine::RepeatForever* loopOfPictures(std::initializer_list<std::string> pictures,
                                      float frameSeconds) {
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& picture : pictures) animation->addSpriteFrameWithFile(picture);
    animation->setDelayPerUnit(frameSeconds);
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

engine::RepeatForever* blinkForever() {
    // One round lasts 1.0 s, and the wait falls while the node is fully visible.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeOut::create(0.4f), engine::FadeIn::create(0.4f),
        engine::DelayTime::create(0.2f)));
}

bool turnPageByArrow(engine::PageView* pages, int& currentPage, int direction,
                     engine::Widget* leftArrow, engine::Widget* rightArrow) {
    const int target = currentPage + direction;
    // With three pages, going right from page 2 gives 3 and going left from page 0 gives -1; both
    // return before the click or any change. The cast keeps the comparison signed.
    if (target < 0 || target >= static_cast<int>(pages->getPageCount())) return false;
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    // This is the caller's own variable, so it already names the target page while the strip is
    // still moving.
    currentPage = target;
    pages->scrollToPage(currentPage);
    // Nothing here gives the touch back; the caller has to do so once the turn ends. Either arrow
    // may be null, but the strip may not.
    setTouch(leftArrow, false);
    setTouch(rightArrow, false);
    setTouch(pages, false);
    return true;
}

void replaceSceneWithFade(engine::Scene* scene, float seconds) {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(seconds, scene));
}

void shareGame(const char* descriptionKey, const std::string& image) {
    const std::string title = LocalizedString("APP_NAME", "ERROR");
    const std::string description = LocalizedString(descriptionKey, "ERROR");
    // The page is the same for every language, so it is configured once rather than written
    // into each language's texts.
    const std::string& link = Configuration::get().gamePageUrl;
    CommonFunction* platform = CommonFunction::getInstance();
    // The texts have to be set before the share opens. Their pointers come from strings that
    // outlive both calls.
    platform->setGameShareInfo(title.c_str(), description.c_str(), link.c_str(), image.c_str());
    platform->showGameShareTwitter();
    AdsManager::getInstance()->showGoodAdNextTime(false);
}
