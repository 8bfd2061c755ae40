#include "desktop/DialogOverlay.h"

#include <algorithm>
#include <utility>

#include "GameEngine/BackButtons.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_listener.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

namespace {

constexpr engine::Size CARD_SIZE{520, 380};
constexpr engine::Size BUTTON_SIZE{220, 72};
constexpr float TEXT_WIDTH = 460;
// From the card's top edge to the message, and the band the buttons take at its bottom.
constexpr float MESSAGE_TOP = 100;
constexpr float BUTTONS_HEIGHT = 140;

}  // namespace

DialogOverlay* DialogOverlay::show(const Content& content, const std::string& fontFile,
                                   std::function<void()> onConfirm) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log("DialogOverlay: no scene to show \"%s\" over", content.title.c_str());
        return nullptr;
    }
    auto* overlay = new DialogOverlay();
    overlay->autorelease();
    if (!overlay->setup(content, fontFile, std::move(onConfirm))) return nullptr;
    scene->addChild(overlay, Z_ORDER);
    return overlay;
}

bool DialogOverlay::setup(const Content& content, const std::string& fontFile,
                          std::function<void()> onConfirm) {
    init();
    // A child, not the overlay's own colour: the overlay's opacity would fade the card too.
    addChild(engine::LayerColor::create({0, 0, 0, 150}));
    onConfirm_ = std::move(onConfirm);
    // Touches that miss the buttons stop here instead of reaching the scene below.
    engine::TouchListener* blocker = engine::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    engine::Label* title = engine::Label::createWithTTF(content.title, fontFile, 30, {TEXT_WIDTH, 0},
                                                        engine::TextHAlignment::CENTER);
    engine::Label* message = engine::Label::createWithTTF(content.message, fontFile, 24, {TEXT_WIDTH, 0},
                                                          engine::TextHAlignment::CENTER);
    if (title == nullptr || message == nullptr) return false;
    // Tall enough for the message between the title and the buttons.
    const engine::Size cardSize{CARD_SIZE.width,
                                std::max(CARD_SIZE.height, message->getContentSize().height + MESSAGE_TOP + BUTTONS_HEIGHT)};
    const engine::Size screen = getContentSize();
    engine::LayerColor* card = engine::LayerColor::create({255, 255, 255, 255});
    card->setContentSize(cardSize);
    card->setPosition({(screen.width - cardSize.width) / 2, (screen.height - cardSize.height) / 2});
    addChild(card);
    title->setTextColor({0, 0, 0, 255});
    title->setAnchorPoint({0.5f, 1});
    title->setPosition({cardSize.width / 2, cardSize.height - 30});
    card->addChild(title);
    message->setTextColor({60, 60, 60, 255});
    message->setAnchorPoint({0.5f, 1});
    message->setPosition({cardSize.width / 2, cardSize.height - MESSAGE_TOP});
    card->addChild(message);

    const bool twoButtons = !content.cancelLabel.empty();
    if (twoButtons) {
        cancelButton_ = addButton(card, content.cancelLabel, fontFile, CARD_SIZE.width / 4, {150, 150, 150, 255});
        cancelButton_->addClickEventListener([this](engine::Widget*) { close(); });
    }
    confirmButton_ = addButton(card, content.confirmLabel, fontFile,
                               twoButtons ? CARD_SIZE.width * 3 / 4 : CARD_SIZE.width / 2, {240, 120, 40, 255});
    confirmButton_->addClickEventListener([this](engine::Widget*) {
        // The action may open another dialog; this one is gone first.
        auto action = std::move(onConfirm_);
        close();
        if (action) action();
    });
    // Escape (or a gamepad's B) leaves the card as its cancel button does, or its only button.
    BackButtons::offer(twoButtons ? cancelButton_ : confirmButton_);
    return true;
}

engine::Button* DialogOverlay::addButton(engine::Node* card, const std::string& label,
                                         const std::string& fontFile, float x, const engine::Color4B& face) {
    engine::Button* button = engine::Button::create();
    button->setContentSize(BUTTON_SIZE);
    button->setTitleFontName(fontFile);
    button->setTitleFontSize(26);
    button->setTitleColor({255, 255, 255});
    button->setTitleText(label);
    button->setPosition({x, 30 + BUTTON_SIZE.height / 2});
    engine::LayerColor* background = engine::LayerColor::create(face);
    background->setContentSize(BUTTON_SIZE);
    button->addChild(background, -1);
    card->addChild(button);
    return button;
}

void DialogOverlay::close() {
    // Kept alive until the click that closes it has finished.
    retain();
    removeFromParent();
    autorelease();
}
