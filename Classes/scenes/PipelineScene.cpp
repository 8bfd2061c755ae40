/*
 * Builds one demonstration layer: create allocates it, init fills it through four independent
 * steps, and scene wraps it for the director. After that no code of the layer drives it: actions
 * and a scheduled lambda move the wig, and a touch listener moves the marker. The z orders, from 0
 * for the background to 20 for the marker, decide what covers what, not the order of the steps.
 */
#include "scenes/PipelineScene.h"

#include <algorithm>

#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/action/ease.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/render/char_map_label.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {
const char* kFont = "fonts/Hiragino Kaku Gothic ProN W6.otf";
}

PipelineScene* PipelineScene::create() {
    auto* layer = new PipelineScene();
    if (!layer->init()) {
        // A layer that failed to initialise has not been given to the autorelease pool yet, so it
        // is deleted by hand.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Scene* PipelineScene::scene() {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (PipelineScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool PipelineScene::init() {
    if (!Layer::init()) return false;
    addBackground();
    addTitle();
    addFallingWig();
    addTouchMarker();
    return true;
}

void PipelineScene::addBackground() {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (Sprite* bg = Sprite::create("Title/bg.png")) {
        bg->setPosition(visible.width / 2, visible.height / 2);
        // Covers the visible area whatever the picture's own size and the screen's shape.
        const Size picture = bg->getContentSize();
        // The larger ratio wins. A 640x960 picture on a 640x1136 area gives 1 and about 1.18; at
        // 1.18 the height fits and the sides run over, while 1 would leave a gap.
        bg->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
        addChild(bg, 0);
        return;
    }
    // Without the art, coloured bands still show the frame's extent and orientation.
    addChild(LayerColor::create({120, 190, 240, 255}), 0);
    auto* ground = LayerColor::create({90, 160, 70, 255});
    ground->setContentSize(Size(visible.width, 160));
    addChild(ground, 1);
}

void PipelineScene::addTitle() {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (Label* title = Label::createWithTTF("カツラをキャッチ！", kFont, 56)) {
        title->setTextColor({255, 255, 255, 255});
        title->enableOutline({60, 30, 10, 255}, 4);
        title->setPosition(visible.width / 2, visible.height - 160);
        // Starts transparent so that the fade-in has something to raise. Fade and growth share the
        // same 0.6 s, and the easing overshoots 1.1 before settling there.
        title->setOpacity(0);
        addChild(title, 10);
        title->runAction(Spawn::create(FadeIn::create(0.6f),
                                       EaseBackOut::create(ScaleTo::create(0.6f, 1.1f))));
    }
    if (Label* hint = Label::createWithTTF("おじさんを動かしてカツラをのせよう", kFont, 28,
                                           Size(520, 0), TextHAlignment::CENTER)) {
        hint->setTextColor({40, 40, 40, 255});
        hint->setPosition(visible.width / 2, visible.height - 250);
        addChild(hint, 10);
    }
    // Each digit is a 26x47 cell, counted from '0', so '3' is the fourth cell.
    if (CharMapLabel* number = CharMapLabel::create("30", "Game/num_stage.png", 26, 47, '0')) {
        number->setAnchorPoint(Vec2(0, 1));
        number->setPosition(20, visible.height - 20);
        addChild(number, 10);
    }
}

void PipelineScene::addFallingWig() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* wig = Sprite::create("Game/katsura.png");
    if (!wig) return;
    wig->setPosition(visible.width / 2, visible.height * 0.6f);
    addChild(wig, 5);
    // Sways down and back up for ever while it turns.
    auto* down = BezierBy::create(1.2f, {Vec2(160, -60), Vec2(-160, -180), Vec2(0, -240)});
    // The curve ends 240 below its start with no sideways shift, and this move takes back exactly
    // that. Were the two to differ, the wig would drift further off with each 2.2 s round.
    auto* up = MoveBy::create(0.8f, Vec2(0, 240));
    wig->runAction(RepeatForever::create(Sequence::create(down, DelayTime::create(0.2f), up)));
    // A separate loop, so the 1 s pulse of the opacity runs independently of the 2.2 s sway.
    wig->runAction(RepeatForever::create(Sequence::create(
        FadeTo::create(0.5f, 140), FadeTo::create(0.5f, 255))));
    // Interval 0 runs this every frame. Scaling by dt keeps the speed at 90 degrees a second, one
    // turn in 4 s, at any frame rate.
    wig->schedule([wig](float dt) { wig->setRotation(wig->getRotation() + 90 * dt); }, 0, "turn");
}

void PipelineScene::addTouchMarker() {
    auto* marker = LayerColor::create({230, 60, 60, 255});
    marker->setContentSize(Size(40, 40));
    // A layer ignores its anchor point by default; without this the touch would sit at the
    // marker's corner instead of its middle.
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint(Vec2(0.5f, 0.5f));
    marker->setVisible(false);
    addChild(marker, 20);
    auto* listener = TouchListener::create();
    auto follow = [marker](Touch* touch, Event*) {
        marker->setVisible(true);
        marker->setPosition(touch->getLocation());
    };
    listener->onTouchBegan = [follow](Touch* touch, Event* event) {
        follow(touch, event);
        // Claiming the touch is what makes its later moves arrive. No end handler is set, so the
        // marker stays where the finger left it.
        return true;
    };
    listener->onTouchMoved = follow;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
