// Starts the game: reads the command line, sets up files, language and the journal, checks the
// install, and runs the application object.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/Configuration.h"
#include "LocalServices.h"
#include "app/GameApplication.h"
#include "app/GameContent.h"
#include "asset_manifest.h"
#include "autoplay/StagePlayback.h"
#include "command_line.h"
#include "help_text.h"
#include "resource_root.h"
#include "desktop/DesktopPlatform.h"
#include "engine/audio/audio_module.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/render/font_cache.h"
#include "engine/storage/file_utils.h"
#include "engine/web/web_module.h"
#include "objects/GameBody.h"
#include "module_location.h"

namespace {

constexpr const char* kProgram = "catch_the_wig";
// The folder under the user's data directory that holds saves and captures.
constexpr const char* kDataFolder = "catch-the-wig";
constexpr const char* kBodyFile = "physics/physics.plist";

std::string resourceRoot() {
    if (const char* fromEnvironment = std::getenv("WIG_RESOURCES"); fromEnvironment && *fromEnvironment)
        return std::filesystem::absolute(fromEnvironment);
    return resourceRootBeside(runningExecutable());
}

DesktopSettings desktopSettings(const CommandLine& options) {
    DesktopSettings settings;
    settings.readFile(Configuration::path());
    settings.tablet = options.device == CommandLine::Device::TABLET;
    settings.headless = options.run.headless;
    settings.fontFile = GAME_FONT;
    settings.ads.fontFile = GAME_FONT;
    if (options.noAds) settings.ads.enabled = false;
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options = CommandLine::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, options.error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? help_text::help() : help_text::version()).c_str(), stdout);
        return 0;
    }

    // The one platform of this build; the game reaches it only through the bridge. Installed
    // first: where the data directory lies is the platform's to say.
    static DesktopPlatform platform;
    platform.install();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot());
    files->setDataFolderName(kDataFolder);
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    if (!options.lang.empty())
        engine::Device::setLanguage(engine::Device::languageFromCode(options.lang));
    if (!options.journal.empty() && !engine::Journal::open(options.journal)) {
        std::fprintf(stderr, "%s: cannot write the journal %s\n", kProgram, options.journal.c_str());
        return 2;
    }
    if (const std::string missing = firstMissingAsset(*files); !missing.empty()) {
        std::fprintf(stderr, "%s: broken install: %s is missing from %s\n", kProgram, missing.c_str(),
                     files->getResourceRoot().c_str());
        return 1;
    }
    if (engine::FontCache::getInstance()->resolve(GAME_FONT).empty()) {
        std::fprintf(stderr, "%s: broken install: neither %s nor %s can be found\n", kProgram,
                     GAME_FONT, engine::FontCache::getInstance()->getFallbackFontPath().c_str());
        return 1;
    }
    // Every stage builds the wig and the ojisan from the body file: without them no stage could
    // even open. The catalogue's own lines would bury the one that says so.
    engine::setLogToStderr(false);
    const std::string missingBody = firstMissingGameBody(kBodyFile);
    engine::setLogToStderr(true);
    if (!missingBody.empty()) {
        std::fprintf(stderr, "%s: broken install: %s has no usable body \"%s\"\n", kProgram, kBodyFile,
                     missingBody.c_str());
        return 1;
    }

    // Before the application: the autoplay forks its simulation workers here.
    StagePlayback playback;
    if (std::string error; !playback.start(options.playback, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    // A replay names the stage it was recorded on; without --stage, go straight there.
    if (!options.game.stage) options.game.stage = playback.replayStage();

    // A window plays through the mixer; headless runs keep the silent engine, which records what
    // would have been heard. Only after the autoplay's fork: its workers must not share a device.
    const std::filesystem::path self = runningExecutable();
    if (!options.run.headless) {
        if (auto mixer = engine::openMixerModule(moduleBeside(self, WIG_MIXER_MODULE)))
            engine::AudioEngine::setInstance(std::move(mixer));
    }

    // Before the platform and the game read the configuration: both then see the local hosts.
    LocalServices localServices;
    if (options.localServices) {
        Configuration::load();
        if (std::string error; !localServices.start(WIG_AD_SERVER, WIG_LOCAL_SCENARIO, error)) {
            std::fprintf(stderr, "%s: cannot start the local services: %s\n", kProgram, error.c_str());
            return 1;
        }
    }

    // The first web view to load a page loads the browser engine from here. Web pages need a display, even
    // headless; without one the web-view ads stay empty. The forks above come first, so the
    // browser engine's processes and threads are never copied.
    engine::setWebModulePath(moduleBeside(self, WIG_WEB_MODULE));

    platform.configure(desktopSettings(options));

    GameApplication application(options.run, options.game);
    const int status = application.run();
    // The device closes while SDL is still up, not among the static destructors.
    engine::AudioEngine::setInstance(nullptr);
    engine::Journal::close();
    return status;
}
