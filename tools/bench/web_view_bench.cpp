// Frame cost of a scene with the web-view ad on it against the same scene without it, headless
// at 1080x1920 and drawn: the stage background and the ad of the reference server, loaded and
// settled, so the page's picture is drawn from its copy and not taken from the page again.
// The two frames alternate in each iteration so both see the same load on the machine. Needs
// a display for the browser engine (run under xvfb-run -a); without one it says so and skips.
#include <benchmark/benchmark.h>

#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/web/web_view.h"
#include "engine/web/web_module.h"
#include "game_setup.h"
#include "paired_timing.h"
#include "reference_server.h"

namespace {

void WebViewAdFrameVersusWithout(benchmark::State& state) {
    engine::setWebModulePath(WIG_WEB_MODULE);
    if (!engine::webPageMaker()) {
        state.SkipWithError("no browser engine (a display and the module are needed)");
        return;
    }
    prepareGame();
    ReferenceServer server{Scenario{}};
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::HeadlessHarness harness({.screen = engine::Size(1080, 1920)});
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    const engine::Size visible = harness.director().getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create("Title/bg.png")) {
        background->setPosition(visible.width / 2, visible.height / 2);
        background->setScale(visible.width, visible.height);
        scene->addChild(background);
    }
    engine::WebView* ad = engine::WebView::create();
    ad->setContentSize({290, 170});
    ad->setPosition(visible.width / 2 + 170, visible.height - 90);
    bool loaded = false;
    ad->setOnDidFinishLoading([&](engine::WebView*, const std::string&) { loaded = true; });
    scene->addChild(ad, 10000);
    ad->loadURL(server.url(Endpoint::Login) + "/ad/ios/ojisan/native_android.php");
    // Drawn frames take real time, in which the page loads; the bound only ends a page that
    // never does.
    for (int frame = 0; frame < 60 * 600 && !loaded; ++frame) harness.step();
    // A second of frames for the page to paint and settle.
    for (int frame = 0; frame < 60; ++frame) harness.step();
    engine::Director& director = harness.director();
    PairedTiming timing;
    for (auto _ : state) {
        timing.run(
            [&] {
                ad->setVisible(true);
                director.stepFrame();
            },
            [&] {
                ad->setVisible(false);
                director.stepFrame();
            });
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["with_ad_ms"] = 1e3 * timing.firstSeconds / frames;
    state.counters["without_ms"] = 1e3 * timing.secondSeconds / frames;
    state.counters["with_over_without"] = timing.firstSeconds / timing.secondSeconds;
    state.counters["page_loaded"] = loaded ? 1 : 0;
}

}  // namespace

BENCHMARK(WebViewAdFrameVersusWithout)->Unit(benchmark::kMillisecond)->MinTime(2.0);
