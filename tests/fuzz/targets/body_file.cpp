// The body file as a damaged install may hold it: the catalogue loads what it can and every
// body it then builds must be usable by the physics world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/PEShapeCache.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    const std::string path = writeFuzzInput("physics.plist", data, size);
    PEShapeCache* cache = PEShapeCache::getInstance();
    cache->removeAllBodys();
    cache->addBodysWithFile(path);
    for (const char* name : {"hair", "ojisan_00", "ojisan_01", "ojisan_02", "game_gimmick", "game_gimmick_200", "game_gimmick_300"}) {
        engine::RefPtr<engine::PhysicsBody> body(cache->getPhysicsBodyByName(name));
    }
    cache->removeAllBodys();
    engine::AutoreleasePool::getInstance()->clear();
    endFuzzInput();
    return 0;
}
