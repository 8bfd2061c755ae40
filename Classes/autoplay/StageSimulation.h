#pragma once
// One play of a stage in the logic-only simulation: a fresh director on a headless view of the
// given screen, the stage's scene from the stage factory faded in as the loading scene does it,
// recorded touches fed in at their frames (counted from the stage's entry), stepped until the
// result is decided or the frame budget is spent. The solver, the
// autoplay and the replay tests all play through here.
#include <cstdint>
#include <vector>

#include "engine/app/render_view.h"
#include "engine/base/geometry.h"
#include "engine/input/touch_recording.h"

struct StageSetup {
    int stage = 1;
    engine::Size screen{1080, 1920};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FIXED_WIDTH;
    int character = 0;
};

struct PlayOutcome {
    bool won = false;     // the wig was caught (the win panel follows a second later)
    bool decided = false; // caught or lost within the budget
    int64_t frame = 0;    // the stage's frame in which it was decided, or the last one played
    // How near the play came, for the search: the longest run of frames with the wig level on
    // the head, and the closest the wig came to the top of the head.
    int longestOnHead = 0;
    float closestToHead = 1e9f;
};

// What the search needs to know about a stage before it plans.
struct StageLayout {
    engine::Vec2 ojisanStart;
    float headHeight = 0;  // above the ojisan's position, where a resting wig's centre sits
    float visibleWidth = 0;
    // The wig's centre in each frame when the ojisan stays out of the way.
    std::vector<engine::Vec2> freeFallPath;
};

constexpr int MAX_PLAY_FRAMES = 60 * 30;

// The game state is made to match the setup: screen metrics of its screen (a game state made
// for another screen is made anew), its character and stage, and the stage-1 tutorial marked
// done so stage 1 plays like the others.
PlayOutcome playStage(const StageSetup& setup, const std::vector<engine::RecordedTouch>& touches,
                      int maxFrames = MAX_PLAY_FRAMES);
StageLayout surveyStage(const StageSetup& setup, int maxFrames = MAX_PLAY_FRAMES);
