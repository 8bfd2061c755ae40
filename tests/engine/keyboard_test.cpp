/*
 * Follows key events from the dispatcher's queue to its listeners, and checks how SDL key codes
 * map to KeyCode. KeyboardScene runs a scene without rendering, and its listeners append a line to
 * one shared list for each event they get. The dispatch tests register listeners, queue keys, step
 * a frame and compare the list, which shows both the order of delivery and where it stopped.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/keyboard.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// A running scene with one layer, and listeners that write down what they heard.
struct KeyboardScene {
    HeadlessHarness harness{{.render = false}};
    Layer* layer = Layer::create();
    std::vector<std::string> heard;

    KeyboardScene() {
        auto* scene = Scene::create();
        scene->addChild(layer);
        harness.runScene(scene);
    }

    // Only builds the listener; the caller registers it with the priority under test. The
    // call-backs capture this, so the KeyboardScene must stay where it is while they can run. With
    // the default stopsAt, a listener stops none of the keys queued here.
    KeyboardListener* listen(const std::string& name, KeyCode stopsAt = KeyCode::UNKNOWN) {
        auto* listener = KeyboardListener::create();
        listener->onKeyPressed = [this, name, stopsAt](KeyboardEvent& event) {
            // Noted before propagation is stopped, so the listener that stops a key still appears
            // in the list.
            heard.push_back(name + " pressed " + std::to_string(int(event.getKey())) +
                            (event.isRepeat() ? " again" : ""));
            if (event.getKey() == stopsAt) event.stopPropagation();
        };
        listener->onKeyReleased = [this, name](KeyboardEvent& event) {
            heard.push_back(name + " released " + std::to_string(int(event.getKey())));
        };
        return listener;
    }

    EventDispatcher& dispatcher() { return *harness.director().getEventDispatcher(); }
};

std::string key(KeyCode code) { return std::to_string(int(code)); }

}  // namespace

TEST(Keyboard, KeysReachTheListenersAtTheNextFrameInTheDispatchOrder) {
    KeyboardScene s;
    s.dispatcher().addEventListenerWithFixedPriority(s.listen("fixed"), 1);
    // Registered second but heard first: the scene-graph listener comes ahead of the one with
    // fixed priority 1.
    s.dispatcher().addEventListenerWithSceneGraphPriority(s.listen("layer", KeyCode::ESCAPE), s.layer);
    s.dispatcher().queueKey(KeyCode::M, true, false);
    // The second argument tells a press from a release, the third marks a repeat of a held key.
    s.dispatcher().queueKey(KeyCode::M, true, true);
    s.dispatcher().queueKey(KeyCode::M, false, false);
    s.dispatcher().queueKey(KeyCode::ESCAPE, true, false);
    // Queueing alone calls no listener; delivery waits for the step.
    EXPECT_TRUE(s.heard.empty());
    s.harness.step();
    EXPECT_EQ(s.heard, (std::vector<std::string>{
                           "layer pressed " + key(KeyCode::M), "fixed pressed " + key(KeyCode::M),
                           "layer pressed " + key(KeyCode::M) + " again", "fixed pressed " + key(KeyCode::M) + " again",
                           "layer released " + key(KeyCode::M), "fixed released " + key(KeyCode::M),
                           "layer pressed " + key(KeyCode::ESCAPE),  // and no further
                       }));
}

TEST(Keyboard, KeysAreDroppedWhileInputIsOff) {
    KeyboardScene s;
    s.dispatcher().addEventListenerWithFixedPriority(s.listen("fixed"), 1);
    s.dispatcher().setEnabled(false);
    s.dispatcher().queueKey(KeyCode::M, true, false);
    s.harness.step();
    // Input comes back on for one more frame, so a key that had only been held back would turn up
    // now.
    s.dispatcher().setEnabled(true);
    s.harness.step();
    EXPECT_TRUE(s.heard.empty());
}

TEST(Keyboard, SdlKeysByTheEngineName) {
    // Keypad keys keep codes of their own, apart from the main minus and plus, and keys the engine
    // has no name for give UNKNOWN.
    const std::vector<std::pair<int32_t, KeyCode>> cases = {
        {SDLK_a, KeyCode::A},         {SDLK_m, KeyCode::M},           {SDLK_z, KeyCode::Z},
        {SDLK_MINUS, KeyCode::MINUS}, {SDLK_EQUALS, KeyCode::EQUALS}, {SDLK_PLUS, KeyCode::PLUS},
        {SDLK_KP_MINUS, KeyCode::KEYPAD_MINUS}, {SDLK_KP_PLUS, KeyCode::KEYPAD_PLUS},
        {SDLK_RETURN, KeyCode::ENTER}, {SDLK_F12, KeyCode::F12},     {SDLK_0, KeyCode::UNKNOWN},
        {SDLK_CAPSLOCK, KeyCode::UNKNOWN},
    };
    for (const auto& [sdl, expected] : cases) EXPECT_EQ(keyCodeFromSdl(sdl), expected) << sdl;
}
