// Starts the game in a web browser: the saves come from the browser's storage, the language
// from the browser, the frame and the phone or tablet policy from the page's size; the journal
// goes to the page's console, one JSON line per event. The browser then drives the frames.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "app/GameContent.h"
#include "asset_manifest.h"
#include "engine/audio/mixer_audio_engine.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/render/font_cache.h"
#include "engine/storage/file_utils.h"
#include "web/BrowserAudio.h"
#include "web/BrowserLoop.h"
#include "web/BrowserPage.h"
#include "web/BrowserStorage.h"
#include "web/WebPlatform.h"

namespace {

// The folder the browser's storage keeps; the game's data folder lies inside it.
constexpr const char* kStorageFolder = "/data/";
constexpr const char* kDataFolder = "catch-the-wig";
// The web build's configuration, packed beside the resources: no servers, ads off.
constexpr const char* kConfiguration = "/web/config.json";

// Everything below lives as long as the page: main() returns before the first frame.
WebPlatform platform(kStorageFolder);
GameApplication* application = nullptr;

// Once the saves are loaded. Null, with one line in the console, when the game cannot start.
engine::Application* startGame() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(WIG_RESOURCES_DIR);
    files->setDataFolderName(kDataFolder);
    files->setPersistence(BrowserStorage::persist);
    engine::Device::setLanguage(engine::Device::languageFromCode(BrowserPage::language()));
    engine::Journal::open("/dev/stdout");
    if (const std::string missing = firstMissingAsset(*files); !missing.empty()) {
        engine::log("catch_the_wig: broken build: %s is missing from %s", missing.c_str(), WIG_RESOURCES_DIR);
        return nullptr;
    }
    if (engine::FontCache::getInstance()->resolve(GAME_FONT).empty()) {
        engine::log("catch_the_wig: broken build: no font (%s)", engine::FontCache::getInstance()->getFallbackFontPath().c_str());
        return nullptr;
    }
    if (auto mixer = engine::MixerAudioEngine::create()) engine::AudioEngine::setInstance(std::move(mixer));
    BrowserAudio::unlockOnFirstGesture();

    const BrowserPage::Frame frame = BrowserPage::frameFor(BrowserPage::window());
    platform.configure(frame.tablet, GAME_FONT);
    engine::RunOptions run;
    run.screen = frame.size;
    application = new GameApplication(run, GameOptions{});
    if (!application->launch()) return nullptr;
    return application;
}

}  // namespace

int main() {
    // The deployment may name another configuration in the page's environment.
    setenv("WIG_CONFIG", kConfiguration, 0);
    platform.install();
    BrowserStorage::mount(kStorageFolder);
    BrowserLoop::run(startGame);
    return 0;
}
