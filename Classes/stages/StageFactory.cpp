/*
 * Turns the list of stage classes into a compile-time table of their scene functions, then makes a
 * scene by looking up its number and reports it to the observer, if one is set.
 */
#include "stages/StageFactory.h"

#include <array>

#include "engine/base/log.h"
#include "stages/Stage001.h"
#include "stages/Stage002.h"
#include "stages/Stage003.h"
#include "stages/Stage004.h"
#include "stages/Stage005.h"
#include "stages/Stage006.h"
#include "stages/Stage007.h"
#include "stages/Stage008.h"
#include "stages/Stage009.h"
#include "stages/Stage010.h"
#include "stages/Stage011.h"
#include "stages/Stage012.h"
#include "stages/Stage013.h"
#include "stages/Stage014.h"
#include "stages/Stage015.h"
#include "stages/Stage016.h"
#include "stages/Stage017.h"
#include "stages/Stage018.h"
#include "stages/Stage019.h"
#include "stages/Stage020.h"
#include "stages/Stage021.h"
#include "stages/Stage022.h"
#include "stages/Stage023.h"
#include "stages/Stage024.h"
#include "stages/Stage025.h"
#include "stages/Stage026.h"
#include "stages/Stage027.h"
#include "stages/Stage028.h"
#include "stages/Stage029.h"
#include "stages/Stage030.h"

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
StageFactory::SceneObserver& observer() {
    static StageFactory::SceneObserver instance;
    return instance;
}

template <class... Stages>
constexpr bool inPlayOrder(StageClasses<Stages...>) {
    // Needs the full class definitions, hence the includes; the list itself only declares the
    // names. With stages 13 and 14 swapped, index 12 would hold 14 instead of 13 and the build
    // would stop.
    constexpr int numbers[] = {Stages::NUMBER...};
    for (int i = 0; i < int(sizeof...(Stages)); ++i)
        if (numbers[i] != i + 1) return false;
    return true;
}
static_assert(inPlayOrder(StageList{}), "the stage list must hold stages 1, 2, 3, ... in order");

// Stage n's scene() at n - 1.
template <class... Stages>
constexpr std::array<engine::Scene* (*)(), sizeof...(Stages)> scenesOf(StageClasses<Stages...>) {
    return {Stages::scene...};
}

// Holds functions, not scenes, so nothing is built until a stage is asked for.
constexpr auto kScenes = scenesOf(StageList{});

}  // namespace

engine::Scene* StageFactory::createScene(int stage) {
    // Guards the table index: 30 reads entry 29, while 0 and 31 return null.
    if (stage < 1 || stage > STAGE_COUNT) {
        engine::log("StageFactory: no stage %d", stage);
        return nullptr;
    }
    engine::Scene* scene = kScenes[stage - 1]();
    // The observer sees the scene before the caller does, and is not told of failures.
    if (scene && observer()) observer()(scene, stage);
    return scene;
}

void StageFactory::setSceneObserver(SceneObserver o) { observer() = std::move(o); }
