/*
 * Searches for a winning drag by playing candidate plans on the workers in rounds of 60.
 * findWinningPlan surveys the stage once, fills the first round mostly from the wig's free fall,
 * and breeds later rounds from the plans that came nearest. One seeded generator on this side
 * drives the draws of a search, so their order is part of the result: adding or moving a draw
 * changes the plans that follow. The counting functions play a single batch of altered or random
 * plans instead.
 */
#include "autoplay/PlanSearch.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr int PLAN_FRAMES = 60 * 8;
constexpr int PLANS_PER_ROUND = 60;
constexpr int KEPT_PER_ROUND = 8;
constexpr float GUESS_OFFSETS[] = {0, -6, 6, -12, 12, -20, 20, -30, 30, -45, 45, -60, 60};

// A number in [0, 1) from the generator's raw output, the same with every standard library.
float unit(std::mt19937_64& random) { return float(random() >> 40) / float(1ull << 24); }
// Both ends are included, so between(random, 1, 2) gives 1 or 2; high must not be below low.
int between(std::mt19937_64& random, int low, int high) {
    return low + int(random() % uint64_t(high - low + 1));
}

// The first frame in which the free-falling wig is down at head height, if it gets there.
std::optional<int> frameAtHead(const StageLayout& layout) {
    // Heights shrink as the wig falls, so the first point at or under this line is the arrival.
    const float headY = layout.ojisanStart.y + layout.headHeight;
    for (size_t f = 0; f < layout.freeFallPath.size(); ++f)
        if (layout.freeFallPath[f].y <= headY) return int(f);
    return std::nullopt;
}

// Under the wig for its last half second, then on along its way for a while, slowing down, so
// a wig that comes in fast sideways is met rather than struck.
DragPlan carry(const StageLayout& layout, int at, float dx) {
    const auto& path = layout.freeFallPath;
    // The wig's sideways movement in the last frame before arrival; at frame 0 there is no earlier
    // point to compare with.
    const float speed = at > 0 ? path[at].x - path[at - 1].x : 0;
    DragPlan plan;
    // For an arrival at frame 100 these are frames 70, 72 and so on to 100. An arrival before
    // FIRST_MOVE_FRAME adds none here, and the plan starts with the waypoints after it.
    for (int f = std::max(FIRST_MOVE_FRAME, at - 30); f <= at; f += 2) plan.waypoints.push_back({f, path[f].x + dx});
    // The added distance flattens out at k = 40: with a speed of 4 it is 60 units at k = 20 and 80
    // at k = 40, half of what full speed would cover.
    for (int k = 2; k <= 40; k += 2)
        plan.waypoints.push_back({at + k, path[at].x + dx + speed * k * (1 - k / 80.0f)});
    return plan;
}

std::vector<DragPlan> informedGuesses(const StageLayout& layout) {
    const auto arrival = frameAtHead(layout);
    // A wig that never comes down to the head gives no guesses, and the first round is then filled
    // with random plans.
    if (!arrival) return {};
    const int at = *arrival;
    const auto& path = layout.freeFallPath;
    std::vector<DragPlan> guesses;
    // Four guesses for each of 13 offsets make 52 plans, which leaves 8 places for random ones in
    // a first round of 60.
    for (float dx : GUESS_OFFSETS) {
        const float x = path[at].x + dx;
        // Frames the finger needs at full speed: 300 units take 10. With an arrival at frame 200,
        // the second guess then sets off at 175, 15 frames earlier than it must.
        const int travel = int(std::abs(x - layout.ojisanStart.x) / FINGER_SPEED);
        guesses.push_back({{{FIRST_MOVE_FRAME, x}}});
        guesses.push_back({{{std::max(FIRST_MOVE_FRAME, at - travel - 15), x}}});
        DragPlan follow;
        // For an early arrival several of these fall on FIRST_MOVE_FRAME together, and dragTouches
        // then heads for the last of them.
        for (int back : {45, 30, 15, 0})
            follow.waypoints.push_back({std::max(FIRST_MOVE_FRAME, at - back), path[std::max(0, at - back)].x + dx});
        guesses.push_back(follow);
        guesses.push_back(carry(layout, at, dx));
    }
    return guesses;
}

void sortByFrame(DragPlan& plan) {
    // Stable, so waypoints of the same frame keep their order; that order decides which of them
    // dragTouches follows.
    std::stable_sort(plan.waypoints.begin(), plan.waypoints.end(),
                     [](const Waypoint& a, const Waypoint& b) { return a.frame < b.frame; });
}

// Makes one or two changes to a copy of the parent. Of ten equally likely kinds, six shift a
// waypoint sideways by up to 30 units, two shift it by up to 20 frames, one adds a waypoint and
// one removes one. An empty plan gets a waypoint whatever the kind, and the last remaining
// waypoint is not removed.
DragPlan mutate(const DragPlan& parent, std::mt19937_64& random, float width) {
    DragPlan child = parent;
    const int changes = between(random, 1, 2);
    for (int c = 0; c < changes; ++c) {
        const int kind = between(random, 0, 9);
        if (kind <= 5 && !child.waypoints.empty()) {
            Waypoint& w = child.waypoints[random() % child.waypoints.size()];
            w.x = std::clamp(w.x + (unit(random) - 0.5f) * 60, 0.0f, width);
        } else if (kind <= 7 && !child.waypoints.empty()) {
            Waypoint& w = child.waypoints[random() % child.waypoints.size()];
            w.frame = std::clamp(w.frame + between(random, -20, 20), FIRST_MOVE_FRAME, PLAN_FRAMES);
        } else if (kind == 8 || child.waypoints.empty()) {
            // Values in braces are evaluated left to right, so the frame is drawn before the
            // position with every compiler; as plain function arguments their order would be open.
            child.waypoints.push_back({between(random, FIRST_MOVE_FRAME, PLAN_FRAMES), unit(random) * width});
        } else if (child.waypoints.size() > 1) {
            child.waypoints.erase(child.waypoints.begin() + long(random() % child.waypoints.size()));
        }
    }
    // A shifted frame or an added waypoint can break the frame order that dragTouches relies on.
    sortByFrame(child);
    return child;
}

int countWins(const std::vector<PlayOutcome>& outcomes) {
    return int(std::count_if(outcomes.begin(), outcomes.end(), [](const PlayOutcome& o) { return o.won; }));
}

// Nearer first: longer level on the head, then closer to it.
bool nearer(const PlayOutcome& a, const PlayOutcome& b) {
    if (a.longestOnHead != b.longestOnHead) return a.longestOnHead > b.longestOnHead;
    return a.closestToHead < b.closestToHead;
}

}  // namespace

std::vector<engine::RecordedTouch> WinningPlan::touches() const {
    // dragTouches moves the finger only in frames before the end, so the one added keeps the move
    // of the deciding frame: a win in frame 200 lifts in 201.
    return dragTouches(plan, ojisanStart, int(outcome.frame) + 1);
}

DragPlan randomPlan(std::mt19937_64& random, float width) {
    DragPlan plan;
    const int count = between(random, 3, 6);
    for (int i = 0; i < count; ++i)
        plan.waypoints.push_back({between(random, FIRST_MOVE_FRAME, PLAN_FRAMES), unit(random) * width});
    sortByFrame(plan);
    return plan;
}

std::optional<WinningPlan> findWinningPlan(SimulationWorkers& workers, const StageSetup& setup,
                                           const SearchLimits& limits) {
    const StageLayout layout = workers.survey(setup);
    std::mt19937_64 random(limits.seed);
    std::vector<DragPlan> batch = informedGuesses(layout);
    std::vector<std::pair<DragPlan, PlayOutcome>> nearest;
    int tried = 0;
    // The limit is checked between rounds, so the last round is played in full: a limit of 100
    // allows 120 plans.
    while (tried < limits.maxPlans) {
        while (batch.size() < size_t(PLANS_PER_ROUND)) {
            // Once there are plans to breed from, a round starts empty and every fourth place is
            // random: 15 random plans and 45 changed ones.
            if (nearest.empty() || batch.size() % 4 == 0)
                batch.push_back(randomPlan(random, layout.visibleWidth));
            else
                batch.push_back(mutate(nearest[random() % nearest.size()].first, random,
                                       layout.visibleWidth));
        }
        const auto outcomes = workers.play(setup, layout.ojisanStart, batch, MAX_PLAY_FRAMES);
        // play returns nothing when the workers fail, and the search ends there instead of reading
        // outcomes that do not exist.
        if (outcomes.size() != batch.size()) return std::nullopt;
        for (size_t i = 0; i < batch.size(); ++i) {
            // The first win in batch order is taken, not the first to be answered, so the number
            // of workers does not affect the choice. The third plan of the second round counts as
            // 60 + 2 + 1 = 63 tried.
            if (outcomes[i].won)
                return WinningPlan{batch[i], layout.ojisanStart, outcomes[i], tried + int(i) + 1};
            nearest.emplace_back(batch[i], outcomes[i]);
        }
        tried += int(batch.size());
        // The survivors of earlier rounds are ranked together with the new plans, and ties keep
        // the order in which they were tried.
        std::stable_sort(nearest.begin(), nearest.end(),
                         [](const auto& a, const auto& b) { return nearer(a.second, b.second); });
        if (nearest.size() > size_t(KEPT_PER_ROUND)) nearest.resize(KEPT_PER_ROUND);
        batch.clear();
    }
    return std::nullopt;
}

int countUnsteadyWins(SimulationWorkers& workers, const StageSetup& setup, const WinningPlan& win,
                      int count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<DragPlan> plans;
    for (int i = 0; i < count; ++i) {
        DragPlan plan = win.plan;
        for (Waypoint& w : plan.waypoints) {
            w.x += (unit(random) - 0.5f) * 60;
            // A frame moved too early is held at the first one in which the finger can move.
            w.frame = std::max(FIRST_MOVE_FRAME, w.frame + between(random, -10, 10));
        }
        sortByFrame(plan);
        plans.push_back(plan);
    }
    // The start found by the search is used again, so no new survey is needed.
    return countWins(workers.play(setup, win.ojisanStart, plans, MAX_PLAY_FRAMES));
}

int countRandomWins(SimulationWorkers& workers, const StageSetup& setup, int count, uint64_t seed) {
    const StageLayout layout = workers.survey(setup);
    std::mt19937_64 random(seed);
    std::vector<DragPlan> plans;
    for (int i = 0; i < count; ++i) plans.push_back(randomPlan(random, layout.visibleWidth));
    return countWins(workers.play(setup, layout.ojisanStart, plans, MAX_PLAY_FRAMES));
}
