#pragma once
// What a test of a menu screen needs on top of the game fixture: the screen running in the
// headless director, its layer, touches on its controls, time in seconds, and what the
// director shows now.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameEngine/OnwardButtons.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/support/game_fixture.h"
#include "tests/support/logged.h"

class MenuFixture : public GameFixture {
protected:
    // Logic only by default: the screens are read from their nodes, not their pixels.
    explicit MenuFixture(engine::HeadlessHarness::Options screen = {.render = false})
        : GameFixture(screen) {}

    void SetUp() override {
        GameFixture::SetUp();
        game = Game::getInstance();
    }
    void TearDown() override {
        OnwardButtons::setPresser({});
        GameFixture::TearDown();
    }

    // Runs the scene the factory makes and hands back its layer.
    template <class Layer>
    Layer* run(engine::Scene* scene) {
        harness.runScene(scene);
        return dynamic_cast<Layer*>(scene->getChildren().at(0));
    }

    // The running scene leaves for an empty one now, while the game's singletons are still
    // there for its exit handlers: a scene left to the harness's end would bring the ads
    // manager and the game state back after the test has dropped them.
    void endScene() { harness.runScene(engine::Scene::create()); }

    void seconds(float s) { harness.step(int(std::lround(s * 60))); }

    // A finger down and up on the middle of a node, one frame apart.
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The journal name of what is on screen: the incoming scene while a fade runs.
    std::string shownScene() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::FadeTransition*>(scene)) scene = fade->getInScene();
        return scene ? scene->getJournalName() : "";
    }

    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }
    static bool shows(const engine::Button* button, const std::string& picture) {
        return button &&
               button->getShownTexture() == engine::TextureCache::getInstance()->addImage(picture).get();
    }

    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> played;
        for (const std::string& request : audio->requests())
            if (request.rfind("playMusic ", 0) == 0) played.push_back(request);
        return played;
    }

    Game* game = nullptr;
};
