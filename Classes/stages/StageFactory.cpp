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

StageFactory::SceneObserver& observer() {
    static StageFactory::SceneObserver instance;
    return instance;
}

constexpr std::array<engine::Scene* (*)(), StageFactory::STAGE_COUNT> kScenes{
    Stage001::scene, Stage002::scene, Stage003::scene, Stage004::scene, Stage005::scene,
    Stage006::scene, Stage007::scene, Stage008::scene, Stage009::scene, Stage010::scene,
    Stage011::scene, Stage012::scene, Stage013::scene, Stage014::scene, Stage015::scene,
    Stage016::scene, Stage017::scene, Stage018::scene, Stage019::scene, Stage020::scene,
    Stage021::scene, Stage022::scene, Stage023::scene, Stage024::scene, Stage025::scene,
    Stage026::scene, Stage027::scene, Stage028::scene, Stage029::scene, Stage030::scene,
};

}  // namespace

engine::Scene* StageFactory::createScene(int stage) {
    if (stage < 1 || stage > STAGE_COUNT) {
        engine::log("StageFactory: no stage %d", stage);
        return nullptr;
    }
    engine::Scene* scene = kScenes[stage - 1]();
    if (scene && observer()) observer()(scene, stage);
    return scene;
}

void StageFactory::setSceneObserver(SceneObserver o) { observer() = std::move(o); }
