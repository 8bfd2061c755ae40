#pragma once
// How the autoplay moves the ojisan: a few timed target x positions for the finger. The touches
// are what a finger would do: down on the ojisan once the stage has faded in, then each frame
// a move toward the target of the latest waypoint at a finger's speed, and up at the end.
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/input/touch_recording.h"

struct Waypoint {
    int frame = 0;  // from this frame of the stage on, the finger heads for x
    float x = 0;
    bool operator==(const Waypoint&) const = default;
};

struct DragPlan {
    std::vector<Waypoint> waypoints;  // by frame
    bool operator==(const DragPlan&) const = default;
};

// Design units per frame: a quick swipe, not a teleport.
constexpr float FINGER_SPEED = 30;
// Frames after the stage's entry: the fade it came in by is over, the wig not yet released.
constexpr int FIRST_TOUCH_FRAME = 30;
// The first frame in which the finger, down on the ojisan, can move.
constexpr int FIRST_MOVE_FRAME = FIRST_TOUCH_FRAME + 1;

// A plan as the workers and the replay files write it: [[frame, x], ...].
nlohmann::json planToJson(const DragPlan& plan);
DragPlan planFromJson(const nlohmann::json& json);

// The touches of the plan for an ojisan that starts at start, lifted in endFrame.
std::vector<engine::RecordedTouch> dragTouches(const DragPlan& plan, engine::Vec2 start,
                                               int endFrame);
