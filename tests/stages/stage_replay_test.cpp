// Every stage's committed winning replay, on the phone screen and on a short one, still wins
// in the frame it was recorded to win in: the stages stay winnable and the simulation stays
// deterministic.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "autoplay/ReplayFile.h"
#include "autoplay/StageSimulation.h"
#include "stages/StageFactory.h"
#include "tests/support/simulation_environment.h"

namespace {

// Test parameters are indexes into this list, so a screen added here also needs the second range
// of the instantiation below extended.
const engine::Size SCREENS[] = {{1080, 1920}, {640, 960}};

class StageReplay : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    SimulationEnvironment environment;
};

}  // namespace

TEST_P(StageReplay, WinsInTheRecordedFrame) {
    const auto [stage, screenIndex] = GetParam();
    const engine::Size screen = SCREENS[screenIndex];
    const std::string path = replayFilePath(WIG_SOURCE_DIR "/tests/replays", stage, screen);
    engine::TouchRecording recording;
    std::string error;
    ASSERT_TRUE(engine::readTouchRecording(path, recording, error)) << error;
    const auto expected = replayExpectation(recording);
    ASSERT_TRUE(expected);
    // The recording names its own stage and screen; a replay stored under another one's file name
    // stops here instead of failing as a lost game.
    ASSERT_EQ(expected->stage, stage);
    ASSERT_EQ(expected->screen, screen);

    const PlayOutcome outcome = playStage({.stage = stage, .screen = screen}, recording.touches);
    EXPECT_TRUE(outcome.won);
    // An exact match: winning even one frame earlier or later means the simulation no longer
    // repeats itself.
    EXPECT_EQ(outcome.frame, expected->wonFrame);
}

// Pairs every stage with both screens; the ranges leave out their end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(AllStages, StageReplay,
                         testing::Combine(testing::Range(1, StageFactory::STAGE_COUNT + 1), testing::Range(0, 2)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Names a case by its screen size instead of its index, such as
                             // Stage07_640x960, using only characters GoogleTest accepts in names.
                             const engine::Size s = SCREENS[std::get<1>(info.param)];
                             char name[32];
                             std::snprintf(name, sizeof name, "Stage%02d_%dx%d",
                                           std::get<0>(info.param), int(s.width), int(s.height));
                             return std::string(name);
                         });
