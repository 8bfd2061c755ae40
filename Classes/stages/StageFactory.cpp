#include "stages/StageFactory.h"

#include "engine/base/log.h"
#include "stages/Stage001.h"
#include "stages/Stage008.h"

engine::Scene* StageFactory::createScene(int stage) {
    if (stage < 1 || stage > STAGE_COUNT) {
        engine::log("StageFactory: there is no stage %d", stage);
        return nullptr;
    }
    // Until the other stages are laid out, they all play stage 8's layout.
    return stage == 1 ? Stage001::scene() : Stage008::scene();
}
