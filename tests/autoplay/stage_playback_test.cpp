// --record on a stage scene as the game makes it: the first stage played is recorded from its
// entry, with a note of the stage and screen, and later stages are not; the stage-1 tutorial
// counts as done so the recording plays stage 1 like the others.
#include <gtest/gtest.h>

#include <fstream>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "autoplay/StagePlayback.h"
#include "engine/input/touch_recording.h"
#include "objects/Ojisan.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneView.h"
#include "stages/StageFactory.h"
#include "tests/support/game_fixture.h"

using engine::RecordedTouch;
using engine::TouchPhase;
using engine::Vec2;

class StagePlaybackTest : public GameFixture {
protected:
    StagePlaybackTest() : GameFixture({.screen = {1080, 1920}, .render = false}) {}
    void SetUp() override {
        GameFixture::SetUp();
        Game::getInstance()->init();
    }
};

TEST_F(StagePlaybackTest, RecordsTheFirstStageFromItsEntry) {
    const std::string path = data.path() + "play.jsonl";
    {
        PlaybackOptions options;
        options.record = path;
        StagePlayback playback;
        std::string error;
        ASSERT_TRUE(playback.start(options, error)) << error;

        engine::Scene* scene = StageFactory::createScene(1);
        EXPECT_TRUE(Game::getInstance()->gameTutorDone);
        auto* stage = dynamic_cast<GameScene*>(scene->getChildren().front());
        harness.runScene(scene);
        harness.step(40);
        const Vec2 ojisan = GameSceneView(*stage).ojisan()->getPosition();
        harness.touchBegan(ojisan);
        harness.step();
        harness.touchMoved(ojisan + Vec2(50, 0));
        harness.touchEnded(ojisan + Vec2(50, 0));
        harness.step();
        // The next stage is not recorded.
        harness.runScene(StageFactory::createScene(2));
        harness.touchBegan(ojisan);
        harness.step(2);
    }
    engine::TouchRecording recording;
    std::string error;
    ASSERT_TRUE(engine::readTouchRecording(path, recording, error)) << error;
    ASSERT_EQ(recording.notes.size(), 1u);
    EXPECT_EQ(recording.notes[0]["stage"], 1);
    EXPECT_EQ(recording.notes[0]["screen"], nlohmann::json({1080, 1920}));
    const Vec2 start(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y - 880);
    const std::vector<RecordedTouch> expected{
        {40, 0, TouchPhase::BEGAN, start},
        {41, 0, TouchPhase::MOVED, start + Vec2(50, 0)},
        {41, 0, TouchPhase::ENDED, start + Vec2(50, 0)},
    };
    EXPECT_EQ(recording.touches, expected);
}

// A play started this way skips the stage-1 tutorial, so the tutorial is saved as done, as a
// player's finished tutorial is; otherwise the next start shows it on a stage already played.
TEST_F(StagePlaybackTest, EveryWayOfPlayingSavesTheTutorialAsDone) {
    const std::string replay = data.path() + "replay.jsonl";
    std::ofstream(replay) << R"({"stage":1})" << "\n";
    PlaybackOptions record, play, autoplay;
    record.record = data.path() + "play.jsonl";
    play.replay = replay;
    autoplay.autoplay = true;
    for (const auto& [name, options] : {std::pair{"record", record}, {"replay", play}, {"autoplay", autoplay}}) {
        SCOPED_TRACE(name);
        DataManager::getInstance()->saveData(GAME_TUTOR_KEY, false, true);
        Game::getInstance()->loadData();
        ASSERT_FALSE(Game::getInstance()->gameTutorDone);
        StagePlayback playback;
        std::string error;
        ASSERT_TRUE(playback.start(options, error)) << error;
        harness.runScene(StageFactory::createScene(1));
        EXPECT_TRUE(Game::getInstance()->gameTutorDone);
        EXPECT_TRUE(DataManager::getInstance()->loadData(GAME_TUTOR_KEY, false, true));
    }
}
