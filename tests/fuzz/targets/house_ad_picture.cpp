// A downloaded house-ad picture: whatever arrives is checked, kept only when it is a whole
// picture, and then shown as the overlay's button, as after a real download.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/AdsManager.h"
#include "engine/app/headless_harness.h"
#include "engine/base/autorelease_pool.h"
#include "engine/network/http_request.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    static engine::HeadlessHarness harness({.screen = {640, 960}, .render = false});
    static bool sceneRunning = false;
    if (!sceneRunning) {
        harness.runScene(engine::Scene::create());
        sceneRunning = true;
    }
    AdsManager* ads = AdsManager::getInstance();
    engine::HttpResponse response;
    response.succeeded = true;
    response.responseCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    ads->houseAdsDownloading = true;
    ads->onHttpRequestHouseAdsCompleted(nullptr, &response);
    harness.step();
    // The overlay is built anew from the next input's file, not from the picture kept by name.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
    endFuzzInput();
    return 0;
}
