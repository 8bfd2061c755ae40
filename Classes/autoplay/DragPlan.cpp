/*
 * Converts drag plans to and from JSON pairs and plays them out as one finger's touches.
 * dragTouches takes the waypoints in frame order, so a plan has to be sorted before it gets here.
 */
#include "autoplay/DragPlan.h"

#include <algorithm>

using engine::RecordedTouch;
using engine::TouchPhase;
using engine::Vec2;

nlohmann::json planToJson(const DragPlan& plan) {
    nlohmann::json points = nlohmann::json::array();
    for (const Waypoint& w : plan.waypoints) points.push_back({w.frame, w.x});
    return points;
}

DragPlan planFromJson(const nlohmann::json& json) {
    DragPlan plan;
    for (const auto& p : json) plan.waypoints.push_back({p[0].get<int>(), p[1].get<float>()});
    return plan;
}

std::vector<RecordedTouch> dragTouches(const DragPlan& plan, Vec2 start, int endFrame) {
    std::vector<RecordedTouch> touches{{FIRST_TOUCH_FRAME, 0, TouchPhase::BEGAN, start}};
    Vec2 finger = start;
    size_t next = 0;
    float target = start.x;
    for (int frame = FIRST_MOVE_FRAME; frame < endFrame; ++frame) {
        // When several waypoints are due, the last one counts.
        while (next < plan.waypoints.size() && plan.waypoints[next].frame <= frame)
            target = plan.waypoints[next++].x;
        // A target 100 units away is reached in steps of 30, 30, 30 and 10; after that no touch is
        // written until the target changes.
        const float step = std::clamp(target - finger.x, -FINGER_SPEED, FINGER_SPEED);
        if (step == 0) continue;
        finger.x += step;
        touches.push_back({frame, 0, TouchPhase::MOVED, finger});
    }
    touches.push_back({std::max(endFrame, FIRST_MOVE_FRAME), 0, TouchPhase::ENDED, finger});
    return touches;
}
