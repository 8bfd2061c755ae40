#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/journal.h"
#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

// A game-side layer in the global namespace, as the game's scenes are (named unlike any of
// them: the test binary links the game too).
class SampleMenuScene : public engine::Layer {
public:
    static SampleMenuScene* create() {
        auto* layer = new SampleMenuScene();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

TEST(Journal, SceneLinesCarryGameTimeAndTheLayerClass) {
    TempDirectory dir;
    const std::string path = dir.path() + "journal.jsonl";
    ASSERT_TRUE(Journal::open(path));
    {
        HeadlessHarness harness({.render = false});
        harness.runScene(Scene::create());  // no layer: named after the scene itself
        harness.step(60);
        Scene* next = Scene::create();
        next->addChild(SampleMenuScene::create());
        harness.director().replaceScene(FadeTransition::create(0.3f, next));
        harness.step(30);
        Journal::write("result", {{"stage", 3}, {"won", true}});
        // Each line reaches the file as it is written, before the journal is closed.
        const auto lines = readLines(path);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], R"({"t":0.0,"event":"scene","name":"Scene"})");
        // The fade starts at frame 61 and shows the new scene 9 steps later: 69 frames done.
        EXPECT_EQ(lines[1], R"({"t":1.15,"event":"scene","name":"SampleMenuScene"})");
        EXPECT_EQ(lines[2], R"({"t":1.5,"event":"result","stage":3,"won":true})");
    }
    Journal::close();
    Journal::write("point", {{"total", 4}});  // closed: nothing more is written
    EXPECT_EQ(readLines(path).size(), 3u);
    EXPECT_FALSE(Journal::open(dir.path() + "missing/dir/journal.jsonl"));
}
