/*
 * Builds the message band on first use and hangs it on the director as the notification node,
 * which is the only record of it: there is no separate static pointer. Showing a text finds or
 * creates that node, then restarts its fade sequence. The node stays installed when the sequence
 * ends and is merely hidden, so the next text reuses it.
 */
#include "GameEngine/PlayerNotice.h"

#include "GameEngine/NodeFactory.h"
#include "app/GameContent.h"
#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace {

constexpr float BAND_HEIGHT = 150;
constexpr float TEXT_MARGIN = 30;
constexpr float FONT_SIZE = 26;
// The band's middle, as a share of the visible height from the bottom: above the ojisan's
// strip and the result panels' buttons, below the menu button and stage number.
constexpr float BAND_MIDDLE = 0.72f;
const engine::Color4B BAND_COLOR{0, 0, 0, 200};

}  // namespace

// The cast gives null both for an empty slot and for a notification node of another class; show
// then replaces such a node.
PlayerNotice* PlayerNotice::current() {
    return dynamic_cast<PlayerNotice*>(engine::Director::getInstance()->getNotificationNode());
}

PlayerNotice* PlayerNotice::show(const std::string& text) {
    PlayerNotice* notice = current();
    if (!notice) {
        notice = createNode<PlayerNotice>([](PlayerNotice& node) { return node.init() && node.setup(); });
        if (!notice) return nullptr;
        engine::Director::getInstance()->setNotificationNode(notice);
    }
    notice->display(text);
    return notice;
}

const std::string& PlayerNotice::getText() const {
    static const std::string none;
    return label ? label->getString() : none;
}

bool PlayerNotice::setup() {
    const engine::Director& director = *engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // Measured from the bottom edge of the band: with 960 visible, 691.2 - 75 puts it 616.2 above
    // the origin.
    setPosition(origin.x, origin.y + visible.height * BAND_MIDDLE - BAND_HEIGHT / 2);
    setContentSize({visible.width, BAND_HEIGHT});

    engine::LayerColor* band = engine::LayerColor::create(BAND_COLOR);
    band->setContentSize({visible.width, BAND_HEIGHT});
    addChild(band);
    label = engine::Label::createWithTTF(" ", GAME_FONT, FONT_SIZE, {visible.width - 2 * TEXT_MARGIN, 0},
                                         engine::TextHAlignment::CENTER);
    if (label) {
        label->setPosition(visible.width / 2, BAND_HEIGHT / 2);
        addChild(label);
    }
    // Hidden until display has a text to show.
    setVisible(false);
    return true;
}

void PlayerNotice::display(const std::string& text) {
    if (label) label->setString(text);
    // Without this the earlier sequence would run on, and its Hide would cut the new text short.
    stopAllActions();
    setOpacity(0);
    setVisible(true);
    runAction(engine::Sequence::create(engine::FadeIn::create(FADE_IN_SECONDS),
                                       engine::DelayTime::create(SHOWN_SECONDS),
                                       engine::FadeOut::create(FADE_OUT_SECONDS), engine::Hide::create()));
}
