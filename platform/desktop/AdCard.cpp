/*
 * Draws an ad card over the running scene and reports its end through one callback. The static
 * show builds the card, lays it out and adds it to the scene; from then on update counts frame
 * time and either reveals the close button or ends the video. Both close and onExit take the
 * callback out of the card before calling it, so whichever comes first reports the result and the
 * other stays silent.
 */
#include "desktop/AdCard.h"

#include <cmath>
#include <string>
#include <utility>

#include "GameEngine/OnwardButtons.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_listener.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

namespace {

constexpr engine::Size BUTTON_SIZE{200, 70};
constexpr engine::Color4B MARK_COLOUR{250, 200, 40, 255};

engine::Label* addText(engine::Node* parent, const std::string& text, const std::string& fontFile, float size,
                       engine::Vec2 position, const engine::Color4B& colour) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, size);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

AdCard* AdCard::show(Kind kind, const std::string& network, float seconds, const std::string& fontFile,
                     std::function<void(bool watched)> onClosed) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log("AdCard: no scene to show the %s ad over", network.c_str());
        return nullptr;
    }
    auto* card = new AdCard();
    card->autorelease();
    if (!card->setup(kind, network, seconds, fontFile)) return nullptr;
    // Stored only once setup has succeeded: after a null return the callback never runs, so the
    // caller must act on the null itself.
    card->onClosed_ = std::move(onClosed);
    scene->addChild(card, Z_ORDER);
    return card;
}

bool AdCard::setup(Kind kind, const std::string& network, float seconds, const std::string& fontFile) {
    init();
    kind_ = kind;
    seconds_ = seconds;
    addChild(engine::LayerColor::create({30, 30, 40, 255}));
    engine::TouchListener* blocker = engine::TouchListener::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further down to the game.
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    const engine::Size screen = getContentSize();
    const float middle = screen.width / 2;
    const bool video = kind == Kind::VIDEO;
    // The ad mark is the one text the card can't do without: if its label can't be made, no card
    // is shown. A missing countdown label is tolerated, and update checks for it.
    if (!addText(this, "広告 AD", fontFile, 48, {middle, screen.height - 90}, MARK_COLOUR)) return false;
    addText(this, network + (video ? " video" : " interstitial"), fontFile, 30, {middle, screen.height / 2 + 120},
            {255, 255, 255, 255});
    countdown_ = addText(this, "", fontFile, 30, {middle, screen.height / 2 + 40}, {200, 200, 200, 255});
    if (video) {
        progressWidth_ = screen.width - 120;
        engine::LayerColor* track = engine::LayerColor::create({80, 80, 90, 255});
        track->setContentSize({progressWidth_, 16});
        track->setPosition({60, screen.height / 2 - 20});
        addChild(track);
        progress_ = engine::LayerColor::create(MARK_COLOUR);
        progress_->setContentSize({0, 16});
        track->addChild(progress_);
    }

    button_ = engine::Button::create();
    button_->setContentSize(BUTTON_SIZE);
    button_->setTitleFontName(fontFile);
    button_->setTitleFontSize(28);
    button_->setTitleText(video ? "スキップ" : "閉じる ×");
    button_->setPosition({middle, screen.height / 2 - 140});
    engine::LayerColor* face = engine::LayerColor::create({240, 120, 40, 255});
    face->setContentSize(BUTTON_SIZE);
    button_->addChild(face, -1);
    button_->addClickEventListener([this](engine::Widget*) { close(); });
    // An interstitial can be closed only after its countdown; a video can be skipped at once.
    button_->setVisible(video);
    button_->setTouchEnabled(video);
    addChild(button_);
    // The close button is a way on, as a player at the screen would take it; the skip button
    // is not, so an unattended video plays to its end.
    if (!video) OnwardButtons::offer(button_, seconds + 0.5f);
    scheduleUpdate();
    // Fills in the countdown before the first frame. The card has no parent yet, so a video of
    // zero length isn't closed here but on its next update.
    update(0);
    return true;
}

void AdCard::update(float dt) {
    elapsed_ += dt;
    const float left = std::max(0.0f, seconds_ - elapsed_);
    // Rounded up, so 1.8 seconds left reads 2, and 0 appears only when the time is up.
    if (countdown_) countdown_->setString(std::to_string(static_cast<int>(std::ceil(left))));
    if (progress_) progress_->setContentSize({progressWidth_ * std::min(1.0f, elapsed_ / seconds_), 16});
    if (!isFinished()) return;
    if (kind_ == Kind::VIDEO) {
        close();
        return;
    }
    if (countdown_) countdown_->setVisible(false);
    button_->setVisible(true);
    button_->setTouchEnabled(true);
}

// A card without a parent is already closed, so a second call does nothing. The callback is moved
// out before the removal, as onExit would otherwise report false for a watched video. The extra
// retain keeps the card alive while its fields are read after the removal, and autorelease gives
// it back later because update or the button's handler may still be running.
void AdCard::close() {
    if (!getParent()) return;
    unscheduleUpdate();
    auto onClosed = std::move(onClosed_);
    retain();
    removeFromParent();
    // A 5 second video skipped after 2 gives false, and so does every interstitial.
    if (onClosed) onClosed(kind_ == Kind::VIDEO && isFinished());
    autorelease();
}

void AdCard::onExit() {
    engine::Layer::onExit();
    if (!onClosed_) return;
    auto onClosed = std::move(onClosed_);
    onClosed(false);
}
