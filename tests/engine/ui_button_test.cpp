/*
 * Drives a button with simulated touches and checks both what it reports to its listeners and what
 * it shows. A test sends a touch through the harness, usually steps a frame so that the effect can
 * be seen, then reads the button's state, the recorded phases and clicks, or pixels captured to a
 * file. Tests that need no pixels run a harness with rendering off and build their own button. In
 * the tests built on ButtonOnScreen, the touch points and pixel positions follow from one
 * geometry, a 200x100 picture centred on (320, 480), so changing that picture or its place
 * invalidates their numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_listener.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "tests/support/captured_frame.h"
#include "tests/support/picture_file.h"
#include "tests/support/temp_directory.h"

using namespace engine;
using TouchType = Widget::TouchEventType;

namespace {

// Laid out as 0xAARRGGBB with full alpha, so they compare directly with the values a CapturedFrame
// returns.
constexpr uint32_t RED = 0xffff0000, BLUE = 0xff0000ff, GREY = 0xff808080;

// A blue screen of 640x960 units drawn at 64x96 pixels (ten units a pixel) with a 200x100 red
// button in its middle, recording its touch phases and clicks.
struct ButtonOnScreen {
    // Member order matters: the harness is built before the scene objects, and the directory,
    // being first, is destroyed last and so outlives the harness.
    TempDirectory dir;
    HeadlessHarness harness{{.screen = Size(64, 96)}};
    Scene* scene = Scene::create();
    Layer* background = LayerColor::create({0, 0, 255, 255});
    Button* button = nullptr;
    std::vector<TouchType> phases;
    int clicks = 0;

    // make builds the button from a picture path; by default a plain button.
    explicit ButtonOnScreen(Button* (*make)(const std::string&) = [](const std::string& path) {
        return Button::create(path);
    }) {
        // Called in the body because the picture must be on disk before a button can load it.
        // Centred on (320, 480), the button covers x 220 to 420 and y 430 to 530.
        button = make(picture("normal.png", RED));
        button->setPosition(320, 480);
        // Both listeners capture this, so the fixture has to stay where it was built for as long
        // as the button can report to it.
        button->addTouchEventListener([this](Widget*, TouchType type) { phases.push_back(type); });
        button->addClickEventListener([this](Widget* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        });
        scene->addChild(background);
        scene->addChild(button, 1);
        harness.runScene(scene);
    }

    // The size is fixed because the tests' coordinates depend on it; the file goes into the
    // fixture's own directory, and its path is what a button loads from.
    std::string picture(const std::string& name, uint32_t colour) {
        return writePicture(dir.path(), name, 200, 100, colour);
    }
};

// Records the press-state hooks the way a subclass that decorates a button would see them.
class RecordingButton : public Button {
public:
    static RecordingButton* create(const std::string& normalImage) {
        // The object starts out owned by this function; autorelease gives that ownership up, so a
        // caller must not delete the result.
        auto* button = new RecordingButton();
        button->init(normalImage, "", "", TextureSource::FILE);
        button->autorelease();
        return button;
    }
    std::vector<std::string> hooks;

protected:
    // In this and the two hooks below the base version runs first, so recording adds to the
    // button's own reaction instead of replacing it.
    void onPressStateChangedToNormal() override {
        Button::onPressStateChangedToNormal();
        hooks.push_back("normal");
    }
    void onPressStateChangedToPressed() override {
        Button::onPressStateChangedToPressed();
        hooks.push_back("pressed");
    }
    void onPressStateChangedToDisabled() override {
        Button::onPressStateChangedToDisabled();
        hooks.push_back("disabled");
    }
};

}  // namespace

TEST(UiButton, ZoomsWhileHeldThenRestoresAndClicksOnce) {
    ButtonOnScreen s;
    s.harness.touchBegan(Vec2(320, 480));
    s.harness.step();
    EXPECT_EQ(s.button->getPressState(), Widget::PressState::PRESSED);
    EXPECT_FLOAT_EQ(s.button->getImageScale(), 1 + Button::DEFAULT_ZOOM_SCALE);
    // The picture's left edge is at x 220 normally and at 210 when drawn 1.1 times as large,
    // so pixel column 21 (units 210..220) is covered only while the button is held.
    CapturedFrame held(s.harness, s.dir.path() + "held.png");
    ASSERT_TRUE(held);
    EXPECT_EQ(held.at(21, 48), RED);
    EXPECT_EQ(s.clicks, 0) << "a click needs the touch to end";

    s.harness.touchEnded(Vec2(320, 480));
    s.harness.step();
    EXPECT_FLOAT_EQ(s.button->getImageScale(), 1);
    CapturedFrame released(s.harness, s.dir.path() + "released.png");
    ASSERT_TRUE(released);
    // Column 21 is background again, while column 22 (units 220..230) is the first one the
    // unzoomed button covers. Together they pin the left edge to its exact place.
    EXPECT_EQ(released.at(21, 48), BLUE);
    EXPECT_EQ(released.at(22, 48), RED);
    EXPECT_EQ(s.clicks, 1);
    // The finger never moved, so no phase may appear between the two.
    EXPECT_EQ(s.phases, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
}

TEST(UiButton, ClicksOnlyWhenTheTouchEndsOverIt) {
    struct Case {
        const char* name;
        // Must not be empty: the touch ends at the last of these points.
        std::vector<Vec2> moves;
        float scaleAfterMoves;
        bool clicks;
    };
    // With the button covering x 220 to 420 and y 430 to 530, (400, 500) and (330, 470) are
    // inside, and (600, 480) is far outside even at the zoomed size.
    const Case cases[] = {
        {"moved within", {Vec2(400, 500)}, 1.1f, true},
        {"moved off", {Vec2(600, 480)}, 1.0f, false},
        {"moved off and back", {Vec2(600, 480), Vec2(330, 470)}, 1.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnScreen s;
        s.harness.touchBegan(Vec2(320, 480));
        for (Vec2 move : c.moves) {
            // Stepping before the move gives the press, and then each move, a frame of its own.
            s.harness.step();
            s.harness.touchMoved(move);
        }
        s.harness.step();
        EXPECT_FLOAT_EQ(s.button->getImageScale(), c.scaleAfterMoves);
        s.harness.touchEnded(c.moves.back());
        s.harness.step();
        EXPECT_EQ(s.clicks, c.clicks ? 1 : 0);
        // Just the last phase is compared, because the moves add phases of their own before it.
        EXPECT_EQ(s.phases.back(), c.clicks ? TouchType::ENDED : TouchType::CANCELLED);
        EXPECT_FLOAT_EQ(s.button->getImageScale(), 1);
    }
}

TEST(UiButton, OnlyAnEnabledTouchableButtonClaimsAndSwallowsTouches) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas below capture nothing; each changes
        // the button through its argument.
        void (*set)(Button&);
        bool buttonReacts;
        bool backgroundSees;
    };
    const Case cases[] = {
        {"as made", [](Button&) {}, true, false},
        {"not swallowing", [](Button& b) { b.setSwallowTouches(false); }, true, true},
        {"disabled", [](Button& b) { b.setEnabled(false); }, false, true},
        {"touch off", [](Button& b) { b.setTouchEnabled(false); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnScreen s;
        bool backgroundSaw = false;
        // Tied to the background, which lies under the button, so this listener hears a touch only
        // if the button lets it through.
        auto* listener = TouchListener::create();
        // The assignment does two jobs: it notes the touch, and its value, true, is returned to
        // claim it.
        listener->onTouchBegan = [&](Touch*, Event*) { return backgroundSaw = true; };
        s.harness.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, s.background);
        c.set(*s.button);
        // No step follows, so the tap itself has to carry the touch from press to release before
        // the checks.
        s.harness.tap(Vec2(320, 480));
        EXPECT_EQ(s.clicks, c.buttonReacts ? 1 : 0);
        EXPECT_EQ(s.phases.empty(), !c.buttonReacts);
        EXPECT_EQ(backgroundSaw, c.backgroundSees);
    }
}

TEST(UiButton, ShowsItsDisabledPictureAndWorksAgainWhenEnabled) {
    TempDirectory dir;
    HeadlessHarness harness{{.render = false}};
    const std::string normal = writePicture(dir.path(), "normal.png", 100, 50, RED);
    const std::string disabled = writePicture(dir.path(), "disabled.png", 100, 50, GREY);
    Button* button = Button::create(normal, "", disabled);
    ASSERT_TRUE(button);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    button->setPosition(320, 480);
    auto* scene = Scene::create();
    scene->addChild(button);
    harness.runScene(scene);

    button->setEnabled(false);
    // Asking the cache for the same path is expected to give the texture the button already holds,
    // so comparing pointers tells which picture is shown.
    EXPECT_EQ(button->getShownTexture(), TextureCache::getInstance()->addImage(disabled).get());
    harness.tap(Vec2(320, 480));
    EXPECT_EQ(clicks, 0);

    button->setEnabled(true);
    EXPECT_EQ(button->getShownTexture(), TextureCache::getInstance()->addImage(normal).get());
    harness.tap(Vec2(320, 480));
    EXPECT_EQ(clicks, 1);
}

// Without a picture of its own the disabled state still shows: the normal picture in grey, and
// in colour again once enabled.
TEST(UiButton, DisabledWithoutItsPictureDrawsTheNormalOneGreyed) {
    ButtonOnScreen s;
    // A capture that fails gives 0, which equals neither expected opaque colour, so the check
    // fails instead of reading a missing frame. Pixel (32, 48) is the middle of the 64x96 screen.
    const auto middle = [&s](const char* name) {
        CapturedFrame frame(s.harness, s.dir.path() + name);
        return frame ? frame.at(32, 48) : 0;
    };
    s.button->setEnabled(false);
    s.harness.step();
    // Red's brightness as grey: 0.299 of full.
    EXPECT_EQ(middle("disabled.png"), 0xff4c4c4cu);
    s.button->setEnabled(true);
    s.harness.step();
    EXPECT_EQ(middle("enabled.png"), RED);
}

TEST(UiButton, DisablingAHeldButtonEndsThePressWithoutAClick) {
    // The return type is spelled out because the fixture takes a pointer to a function returning
    // Button*; a lambda deduced to return RecordingButton* would not convert to it.
    ButtonOnScreen s([](const std::string& path) -> Button* {
        return RecordingButton::create(path);
    });
    auto* button = static_cast<RecordingButton*>(s.button);
    s.harness.touchBegan(Vec2(320, 480));
    s.harness.step();
    button->setEnabled(false);
    // Checked without a step, so the zoom has to be gone by the time setEnabled returns.
    EXPECT_FLOAT_EQ(button->getImageScale(), 1);
    // The finger is still down and lifts over the button, which would be a click had the button
    // stayed enabled.
    s.harness.touchMoved(Vec2(330, 480));
    s.harness.touchEnded(Vec2(330, 480));
    s.harness.step();
    button->setEnabled(true);
    EXPECT_EQ(s.clicks, 0);
    // The exact list also shows that the press goes straight to disabled, with no "normal" in
    // between, and that the late move and lift trigger no hook.
    EXPECT_EQ(button->hooks, (std::vector<std::string>{"pressed", "disabled", "normal"}));
}

TEST(UiButton, HitTestFollowsRotationAndScaleOfItsAncestors) {
    TempDirectory dir;
    HeadlessHarness harness{{.render = false}};
    // A 200x20 bar inside a holder scaled by 2 and turned 90 degrees clockwise: on screen it
    // stands upright, 40 wide and 400 tall, centred on (320, 480).
    Button* button = Button::create(writePicture(dir.path(), "bar.png", 200, 20, RED));
    // The holder joins no scene: hitTest is called directly, so the transforms of button and
    // holder alone decide the result.
    Node* holder = Node::create();
    holder->setPosition(320, 480);
    holder->setScale(2);
    holder->setRotation(90);
    holder->addChild(button);
    struct Case {
        Vec2 point;
        bool hits;
    };
    // From the centre the bar reaches 20 across and 200 along. (335, 670) is 15 and 190 away, so
    // it hits; (320, 700) is 220 along and (350, 480) is 30 across, so both miss. Without the
    // rotation (400, 480) would hit, as the bar would then span x 120 to 520.
    const Case cases[] = {
        {Vec2(320, 480), true},  {Vec2(335, 670), true},  {Vec2(305, 290), true},
        {Vec2(320, 700), false}, {Vec2(350, 480), false}, {Vec2(400, 480), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button->hitTest(c.point), c.hits) << c.point.x << "," << c.point.y;
}

TEST(UiButton, APictureThatCannotBeLoadedIsLeftOut) {
    TempDirectory dir;
    HeadlessHarness harness{{.render = false}};
    // The missing files are deliberate, so their log output is silenced; the setting is not tied
    // to this test's objects and is therefore switched back at the end.
    setLogToStderr(false);
    Button* gap = Button::create(dir.path() + "missing.png");
    // A failed load still yields a button, just one with zero size and no texture.
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->getContentSize(), Size());
    EXPECT_EQ(gap->getShownTexture(), nullptr);
    const std::string normal = writePicture(dir.path(), "normal.png", 10, 10, RED);
    Button* withoutPressed = Button::create(normal, dir.path() + "missing_pressed.png");
    ASSERT_NE(withoutPressed, nullptr);
    EXPECT_EQ(withoutPressed->getContentSize(), Size(10, 10));
    EXPECT_NE(withoutPressed->getShownTexture(), nullptr);
    setLogToStderr(true);
}

TEST(UiButton, TitleIsDrawnOverThePictureAndGrowsWithThePressButIsNoChild) {
    ButtonOnScreen s;
    s.button->setTitleText("START");
    s.button->setTitleFontSize(60);
    s.button->setTitleColor({255, 255, 255});
    ASSERT_TRUE(s.button->getTitleRenderer());
    EXPECT_TRUE(s.button->getChildren().empty());
    EXPECT_EQ(s.button->getTitleRenderer()->getString(), "START");

    CapturedFrame frame(s.harness, s.dir.path() + "title.png");
    ASSERT_TRUE(frame);
    int lit = 0;  // pixels of the button's picture that the white title covers
    // Rows 44..52 and columns 23..41 lie within the button's picture, so a pixel there that is not
    // red must come from the title.
    for (int y = 44; y < 53; ++y)
        for (int x = 23; x < 42; ++x) lit += frame.at(x, y) != RED;
    // A low bound out of 171 pixels, enough to prove the title is drawn without depending on the
    // shapes of its letters.
    EXPECT_GT(lit, 3);

    s.harness.touchBegan(Vec2(320, 480));
    s.harness.step();
    EXPECT_FLOAT_EQ(s.button->getTitleRenderer()->getScale(), 1 + Button::DEFAULT_ZOOM_SCALE);
    s.harness.touchEnded(Vec2(320, 480));
    s.harness.step();
    EXPECT_FLOAT_EQ(s.button->getTitleRenderer()->getScale(), 1);
}
