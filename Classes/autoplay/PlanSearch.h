#pragma once
// Finds a drag plan that wins a stage. First the informed guesses: play the stage with the
// ojisan out of the way, see where the wig comes down past head height, and stand under it
// (early, just in time, or following it down), a little to either side. Then rounds of
// random changes to the plans that came nearest (longest level on the head, closest to it),
// with fresh random plans mixed in. Everything is seeded: the same stage, screen and seed
// always give the same plan, however many workers play.
#include <cstdint>
#include <optional>
#include <random>

#include "autoplay/DragPlan.h"
#include "autoplay/SimulationWorkers.h"

struct WinningPlan {
    DragPlan plan;
    engine::Vec2 ojisanStart;
    PlayOutcome outcome;
    int plansTried = 0;
    // The touches that win, lifted in the frame after the catch.
    std::vector<engine::RecordedTouch> touches() const;
};

struct SearchLimits {
    uint64_t seed = 1;
    int maxPlans = 3000;
};

std::optional<WinningPlan> findWinningPlan(SimulationWorkers& workers, const StageSetup& setup,
                                           const SearchLimits& limits = {});

// A plausible plan as a casual player might drag: 3 to 6 waypoints in the first eight seconds,
// anywhere across the visible width.
DragPlan randomPlan(std::mt19937_64& random, float visibleWidth);

// How many of count random plans (from a fixed seed) win: the stage's difficulty.
int countRandomWins(SimulationWorkers& workers, const StageSetup& setup, int count,
                    uint64_t seed = 2026);

// How many of count unsteady copies of a winning plan still win (each waypoint up to 30 units
// and 10 frames off, from a fixed seed): how exactly a player must move.
int countUnsteadyWins(SimulationWorkers& workers, const StageSetup& setup, const WinningPlan& win,
                      int count, uint64_t seed = 2026);
