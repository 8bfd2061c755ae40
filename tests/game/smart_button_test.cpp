/*
 * Checks that a child placed on a SmartButton follows the button's press: both grow to 1.1 while
 * held and return to 1 on release or disabling. Touches are fed through the harness and take
 * effect with the next frame. An empty child node stands in for a label, as only its scale and
 * running actions are read.
 */
#include "GameEngine/SmartButton.h"

#include "engine/action/action_interval.h"
#include "engine/scene/layer.h"
#include "tests/support/menu_fixture.h"

namespace {

class SmartButtonTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        button = SmartButton::create("StageList/btn_stage_base.png", "", "");
        ASSERT_NE(button, nullptr);
        button->setPosition(Game::SCREEN_CENTER);
        layer->addChild(button);
        number = engine::Node::create();
        button->addChild(number);
        harness.runScene(scene);
    }

    // Converts the middle of the button's own area to world coordinates, so the touch lands inside
    // whatever the anchor point is.
    engine::Vec2 centre() const {
        const engine::Size& size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    engine::Vec2 outside() const { return centre() + engine::Vec2(300, 0); }

    SmartButton* button = nullptr;
    engine::Node* number = nullptr;
};

}  // namespace

TEST_F(SmartButtonTest, ChildrenGrowWithTheHeldButtonAndShrinkOnReleaseInsideOrOutside) {
    // The second pass reuses the button, so it also shows that a release inside leaves it ready
    // for another press.
    for (bool releaseInside : {true, false}) {
        harness.touchBegan(centre());
        harness.step();
        EXPECT_FLOAT_EQ(number->getScale(), 1.1f);
        EXPECT_FLOAT_EQ(button->getImageScale(), 1.1f);
        const engine::Vec2 release = releaseInside ? centre() : outside();
        harness.touchMoved(release);
        harness.touchEnded(release);
        harness.step();
        EXPECT_FLOAT_EQ(number->getScale(), 1.0f) << releaseInside;
    }
}

TEST_F(SmartButtonTest, EveryPressStateChangeStopsWhatRunsOnTheChildren) {
    // The fade lasts two seconds and only one frame passes, so a count of zero means that it was
    // stopped and not that it ran out.
    number->runAction(engine::FadeOut::create(2));
    harness.touchBegan(centre());
    harness.step();
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);

    // Started again because the press ended the first one; this time the release has to stop it.
    number->runAction(engine::FadeOut::create(2));
    harness.touchEnded(centre());
    harness.step();
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TEST_F(SmartButtonTest, DisablingAHeldButtonPutsItsChildrenBack) {
    harness.touchBegan(centre());
    harness.step();
    // No frame is stepped afterwards: disabling must restore the scales by itself, since the
    // release may never reach a disabled button.
    button->setEnabled(false);
    EXPECT_FLOAT_EQ(number->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(button->getImageScale(), 1.0f);
}
