// Renders every screen of the game headless, on a tall (1080x1920) and a short (640x960)
// phone, into PNG files for review:  gallery DIR
// The menus, every outfit's detail pages, each stage a moment after its start, the result panels, the rate dialog, the
// unlock notice and the stage-1 tutorials.
// Saves go to a scratch directory, sounds to the silent engine; the player is shown mid-way
// through the game (twelve stages cleared, two characters and four outfits open).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/AudioManager.h"
#include "GameEngine/PEShapeCache.h"
#include "app/Game.h"
#include "app/GameContent.h"
#include "engine/app/headless_harness.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/page_view.h"
#include "scenes/CollectionScene.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StageSelectScene.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"

namespace {

struct Screen {
    const char* name;
    engine::Size pixels;
};

struct Shot {
    std::string name;
    std::function<engine::Scene*()> scene;
    float seconds;                               // played before the capture
    std::function<void(engine::Scene*)> prepare;  // run after the scene is on screen, if given
};

template <class Layer>
Layer* layerOf(engine::Scene* scene) {
    return dynamic_cast<Layer*>(scene->getChildren().at(0));
}

void setUpProgress(Game* game) {
    game->stageClearRecord = 12;
    game->ojisanPoint = 20;
    game->charUnlocked = {true, true, false};
    game->outfitUnlocked = {true, true, true, true};
    game->currentCharacter = 1;
    game->currentStage = 13;
}

std::vector<Shot> shots() {
    return {
        {"splash", SplashScene::scene, 0.5f, nullptr},
        {"title", TitleScene::scene, 1.5f, nullptr},
        {"title_locked_character", TitleScene::scene, 1.5f,
         [](engine::Scene* scene) {
             TitleScene* title = layerOf<TitleScene>(scene);
             title->rightArrowBtnCallback(nullptr);
         }},
        {"loading", LoadingScene::scene, 0.5f, nullptr},
        {"stage_select", StageSelectScene::scene, 0.5f, nullptr},
        {"collection", CollectionScene::scene, 0.5f, nullptr},
    };
}

// Every outfit's detail dialog, on its description page and on its profile page.
std::vector<Shot> outfitDetailShots() {
    std::vector<Shot> details;
    for (int outfit = 0; outfit < OJISAN_OUTFIT_COUNT; ++outfit) {
        char name[40];
        std::snprintf(name, sizeof name, "collection_detail_%02d_description", outfit);
        details.push_back({name, CollectionScene::scene, 0.5f, [outfit](engine::Scene* scene) {
                               layerOf<CollectionScene>(scene)->showDetailNode(outfit);
                           }});
        std::snprintf(name, sizeof name, "collection_detail_%02d_profile", outfit);
        details.push_back({name, CollectionScene::scene, 0.5f, [outfit](engine::Scene* scene) {
                               CollectionScene* collection = layerOf<CollectionScene>(scene);
                               collection->showDetailNode(outfit);
                               collection->rightArrowBtnCallback(nullptr);
                           }});
    }
    return details;
}

// Each stage a little after its start, the wig on its way down.
std::vector<Shot> stageShots() {
    std::vector<Shot> stages;
    for (int stage = 1; stage <= StageFactory::STAGE_COUNT; ++stage) {
        char name[16];
        std::snprintf(name, sizeof name, "stage_%02d", stage);
        // As the loading scene leaves it: the stage shows the number of currentStage.
        stages.push_back({name,
                          [stage] {
                              Game::getInstance()->currentStage = stage;
                              return StageFactory::createScene(stage);
                          },
                          1.5f, nullptr});
    }
    return stages;
}

// A stage decided at once, as its catch timer or loss test would, under its result panel.
Shot resultShot(const std::string& name, int stage, bool won, float seconds,
                std::function<void(Game*)> progress) {
    return {name,
            [stage, progress] {
                Game* game = Game::getInstance();
                progress(game);
                game->currentStage = stage;
                return StageFactory::createScene(stage);
            },
            seconds,
            [won](engine::Scene* scene) {
                GameScene* stage = layerOf<GameScene>(scene);
                won ? stage->win() : stage->lose();
            }};
}

// The panels, the rate dialog, the unlock notice and the stage-1 tutorials; each changes the
// progress, so they come after every other screen.
std::vector<Shot> panelShots() {
    const auto pastTutorials = [](Game* game) {
        game->gameTutorDone = true;
        game->resultTutorDone = true;
    };
    return {
        resultShot("result_fail", 14, false, 1.6f, pastTutorials),
        resultShot("result_success", 12, true, 1.2f, pastTutorials),
        // Past five cleared stages the first win asks for a rating, 3.1 s after the count.
        resultShot("result_rate_dialog", 12, true, 5.0f, pastTutorials),
        // The first clear of stage 13 brings the 30th point: outfit 4 and the third character.
        resultShot("result_success_unlock_notice", 13, true, 1.5f,
                   [pastTutorials](Game* game) {
                       pastTutorials(game);
                       game->ojisanPoint = 29;
                   }),
        {"tutorial_game",
         [] {
             Game* game = Game::getInstance();
             game->gameTutorDone = false;
             game->currentStage = 1;
             return StageFactory::createScene(1);
         },
         2.5f, nullptr},
        resultShot("tutorial_result", 1, true, 3.5f,
                   [](Game* game) {
                       game->gameTutorDone = true;
                       game->resultTutorDone = false;
                   }),
    };
}

// One screen shape: a fresh director, game state and store, then every shot in turn.
bool renderScreen(const Screen& screen, const std::string& directory) {
    engine::HeadlessHarness harness({.screen = screen.pixels});
    engine::SettingsStore::reset();
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    Game* game = Game::getInstance();
    setUpProgress(game);
    bool allWritten = true;
    std::vector<Shot> all = shots();
    for (Shot& shot : outfitDetailShots()) all.push_back(std::move(shot));
    for (Shot& shot : stageShots()) all.push_back(std::move(shot));
    for (Shot& shot : panelShots()) all.push_back(std::move(shot));
    for (const Shot& shot : all) {
        engine::Scene* scene = shot.scene();
        if (!scene) {
            std::fprintf(stderr, "gallery: %s cannot be built\n", shot.name.c_str());
            allWritten = false;
            continue;
        }
        harness.runScene(scene);
        if (shot.prepare) shot.prepare(scene);
        harness.step(int(shot.seconds * 60));
        const std::string file = directory + "/" + screen.name + "_" + shot.name + ".png";
        if (!harness.capture(file)) {
            std::fprintf(stderr, "gallery: cannot write %s\n", file.c_str());
            allWritten = false;
        }
    }
    delete game;
    delete AudioManager::getInstance();
    engine::AudioEngine::setInstance(nullptr);
    return allWritten;
}

std::string resourceRoot() {
    if (const char* fromEnvironment = std::getenv("WIG_RESOURCES"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return WIG_RESOURCES_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: gallery DIR\n");
        return 2;
    }
    // The director writes a relative capture path into the game's writable folder (where a
    // share's picture goes), which here is a scratch folder removed at the end.
    std::error_code error;
    const std::string directory = std::filesystem::absolute(argv[1], error).string();
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "gallery: cannot make %s: %s\n", directory.c_str(), error.message().c_str());
        return 2;
    }
    char scratch[] = "/tmp/gallery-data-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::fprintf(stderr, "gallery: cannot make a scratch data directory\n");
        return 1;
    }
    engine::setLogToStderr(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot());
    files->setWritablePath(scratch);
    engine::Device::setLanguage(engine::LanguageType::JAPANESE);
    if (!PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist")) {
        std::fprintf(stderr, "gallery: broken install: the body file cannot be read\n");
        return 1;
    }

    bool allWritten = true;
    for (const Screen& screen : {Screen{"tall", {1080, 1920}}, Screen{"short", {640, 960}}})
        allWritten = renderScreen(screen, directory) && allWritten;
    std::filesystem::remove_all(scratch, error);
    return allWritten ? 0 : 1;
}
